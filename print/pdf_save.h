#pragma once

#include "print/pdf_attachment.h"

#include <QString>

#include <functional>
#include <optional>

namespace korvana {

class PageSource;
class Paths;
class Prompts;

// The file a saved PDF carries beside its pages, made when the PDF is written; nothing when it
// carries none.
using AttachmentSource = std::function<std::optional<PdfAttachment>()>;

// UlozeniDoPDF: asks for a file name in the PDF folder under the data root and writes the whole
// document there as PDF, with the file of `attachment` when it gives one. The file appears only
// when it is complete: it is written beside the target and renamed into place, so a failed save
// leaves the old file as it was.
void UlozeniDoPDF(const PageSource& source, Prompts& prompts, const Paths& paths,
                  const AttachmentSource& attachment = {});

} // namespace korvana
