#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace korvana {

class Document;

// A QR code as the payment format's graphic rules print it: the modules, a quiet zone of four
// modules around them, a 1.5 pt black frame around the quiet zone and the caption "QR platba" in
// bold under the frame, two modules below it, at the frame's left edge.
class QrCode {
public:
    // The code of `text` with error correction M (never raised, so the code is as dense as the
    // format expects); nothing when the text does not fit a QR code.
    static std::optional<QrCode> encode(const QString& text);

    // Modules on a side, and whether the module at column x, row y (from 0) is dark.
    int size() const { return size_; }
    bool dark(int x, int y) const {
        return dark_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) +
                     static_cast<std::size_t>(x)];
    }

    // The outer size of the frame when the modules take `codeWidth` twips, and the height of the
    // whole picture, caption included, in `doc`'s text metrics.
    double frameWidth(double codeWidth) const;
    double height(Document& doc, double codeWidth) const;

    // Draws the picture with the frame's outer top-left corner at (left, top), the modules
    // `codeWidth` twips wide. The document's font, alignment and pen are as they were after.
    void draw(Document& doc, double left, double top, double codeWidth) const;

    static constexpr int kQuietModules = 4;
    static constexpr int kCaptionGapModules = 2;
    static constexpr double kFramePen = 30; // twips: 1.5 pt
    static const QString& caption();

private:
    QrCode(int size, std::vector<bool> dark) : size_(size), dark_(std::move(dark)) {}

    int size_ = 0;
    std::vector<bool> dark_;
};

} // namespace korvana
