#pragma once

namespace korvana {

class MainWindow;

// The firm commands of the main window. Each brings the firm tab to the front first and acts on
// the firm selected in lstFirma.
void NovaFirma(MainWindow& window);
void UpraveniFirmy(MainWindow& window);
void SmazaniFirmy(MainWindow& window);

} // namespace korvana
