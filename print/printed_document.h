#pragma once

#include "print/pdf_save.h"
#include "print/table.h"

#include <QDateTime>
#include <QString>

class QWidget;

namespace korvana {

class Document;
class Paths;
class Prompts;

// What the tax document and the firm listing share: the footer on every page and the hand-over
// to the preview.

// Draws the footer on every page of an ended document as an overlay: the publisher and the
// product at the right with the comments line under them, `builtAt` in the general date-and-time
// form at the left, "Strana  i / N" in the middle, all in the bottom margin one line below its
// upper edge.
// `progress` (see layoutTable) is told the pages done and may stop the drawing (false then).
bool drawPageFooters(Document& doc, const QDateTime& builtAt, const Progress& progress = {});

// What the preview of a tax document offers beyond the others.
struct InvoicePreview {
    AttachmentSource pdfAttachment;    // carried by a PDF saved from the preview
    std::function<void()> exportIsdoc; // the "Export ISDOC..." button
};

// Shows `doc` in the preview window with `caption`, its page indicator and page buttons set, and
// returns when the user closes it.
void showPreview(const Document& doc, const QString& caption, Prompts& prompts, const Paths& paths,
                 QWidget* parent, const InvoicePreview* invoice = nullptr);

} // namespace korvana
