#pragma once

#include <QString>

namespace korvana {

class PageSource;
class Paths;
class Prompts;

// UlozeniDoPDF: asks for a file name in the PDF folder under the data root and writes the whole
// document there as PDF. The file appears only when it is complete: it is written beside the
// target and renamed into place, so a failed save leaves the old file as it was.
void UlozeniDoPDF(const PageSource& source, Prompts& prompts, const Paths& paths);

} // namespace korvana
