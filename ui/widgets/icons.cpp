/*
 * Finds the picture of a command by its objectName in one table and makes the icon either from the
 * icon theme or from vector drawings. The choice between the two is made once, by the first call
 * of commandIconSet(), which needs all the theme names present and may switch the application's
 * icon theme to get them. A drawn icon holds only a subject and a badge; its engine picks a
 * palette for the icon's mode, scales a 22 by 22 grid to the requested size and paints the
 * subject, then the badge over it.
 */
#include "ui/widgets/icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardPaths>

#include <algorithm>

namespace korvana {
namespace {

// What a drawn picture shows: a thing, and what the command does to it.
enum class Subject { Firm, Invoice, Item, Preview, Listing, Backup, Restore, Vat, Calendar };
// The badge also chooses a colour in paletteFor(), even where none is drawn.
enum class Badge { None, New, Edit, Delete };

// Ties the object names of one command to both of its possible pictures, so the menu item and the
// toolbar button look the same.
struct Picture {
    const char* names[2]; // menu item, toolbar button (nullptr: none)
    const char* themeName;
    Subject subject;
    Badge badge;
};

// Each themeName here counts in themeHasEveryPicture(): a new row whose name the theme lacks turns
// all the icons to drawings.
constexpr Picture kPictures[] = {
    {{"NF", "tbNFirma"}, "view-bank-add", Subject::Firm, Badge::New},
    {{"UF", "tbUFirmy"}, "view-bank-edit", Subject::Firm, Badge::Edit},
    {{"SF", "tbOFirmy"}, "view-bank-delete", Subject::Firm, Badge::Delete},
    {{"NFaktura", "tbNFaktura"}, "document-new", Subject::Invoice, Badge::New},
    {{"UFaktury", "tbUFaktury"}, "document-edit-sign", Subject::Invoice, Badge::Edit},
    {{"SFaktury", "tbSFaktury"}, "document-close", Subject::Invoice, Badge::Delete},
    {{"NPolozka", nullptr}, "list-add", Subject::Item, Badge::New},
    {{"Upolozky", nullptr}, "edit-rename", Subject::Item, Badge::Edit},
    {{"SPolozky", nullptr}, "list-remove", Subject::Item, Badge::Delete},
    {{"Nastaveni", nullptr}, "taxes-finances", Subject::Vat, Badge::None},
    {{"VZ", "tbZD"}, "document-save", Subject::Backup, Badge::None},
    {{"VZD", "tbVZD"}, "document-revert", Subject::Restore, Badge::None},
    {{"TiskFaktury", nullptr}, "document-preview", Subject::Preview, Badge::None},
    {{"TiskPK", "tbTiskFirem"}, "document-print-preview", Subject::Listing, Badge::None},
};
// Kept out of the table because no command's objectName leads to it; themeHasEveryPicture()
// therefore tests it separately.
constexpr Picture kCalendar = {{nullptr, nullptr}, "view-calendar", Subject::Calendar, Badge::None};

// Colours of the drawings; a disabled command shows the same shapes in pale grey.
struct Palette {
    QColor ink, paper, accent, go, badge;
};

// Only the disabled mode differs; normal, active and selected icons share the full colours. In the
// disabled palette the accent, go and badge colours are one grey, so there the shapes alone tell
// new from delete.
Palette paletteFor(QIcon::Mode mode, Badge badge) {
    if (mode == QIcon::Disabled)
        return {QColor(0xb4, 0xb4, 0xb4), QColor(0xf2, 0xf2, 0xf2), QColor(0xc8, 0xc8, 0xc8),
                QColor(0xc8, 0xc8, 0xc8), QColor(0xc8, 0xc8, 0xc8)};
    QColor badgeColour;
    switch (badge) {
    case Badge::New:
        badgeColour = QColor(0x27, 0xae, 0x60);
        break;
    case Badge::Edit:
        badgeColour = QColor(0xe6, 0x7e, 0x22);
        break;
    case Badge::Delete:
    // Subjects without a badge still use this red: the sign in Vat and the header strip in
    // Calendar are painted with it.
    case Badge::None:
        badgeColour = QColor(0xda, 0x44, 0x53);
        break;
    }
    return {QColor(0x23, 0x26, 0x29), Qt::white, QColor(0x3d, 0xae, 0xe9), QColor(0x27, 0xae, 0x60),
            badgeColour};
}

// Draws a sheet with its top right corner cut off and ruled with text lines. For the invoice, top
// 2.5 and bottom 18.5, the lines fall at 7.5, 10.5 and 13.5; the next, 16.5, is no longer below
// the limit.
void drawPage(QPainter& p, const Palette& c, QRectF page) {
    QPainterPath outline;
    const qreal fold = 4;
    outline.moveTo(page.topLeft());
    outline.lineTo(page.right() - fold, page.top());
    outline.lineTo(page.right(), page.top() + fold);
    outline.lineTo(page.bottomRight());
    outline.lineTo(page.bottomLeft());
    outline.closeSubpath();
    p.setPen(QPen(c.ink, 1.2));
    p.setBrush(c.paper);
    p.drawPath(outline);
    for (qreal y = page.top() + 5; y < page.bottom() - 2; y += 3)
        p.drawLine(QPointF(page.left() + 2.5, y), QPointF(page.right() - 2.5, y));
}

// Coordinates are units of the 22 by 22 grid that paint() has scaled. The pen and brush left by
// one shape carry over to the next, so each case sets its own before drawing, and reordering the
// calls changes colours and outlines.
void drawSubject(QPainter& p, const Palette& c, Subject subject) {
    switch (subject) {
    case Subject::Firm: {
        // A building with its windows and a door.
        p.setPen(QPen(c.ink, 1.2));
        p.setBrush(c.paper);
        p.drawRect(QRectF(3.5, 3.5, 11, 15));
        p.setPen(Qt::NoPen);
        p.setBrush(c.accent);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawRect(QRectF(5.5 + col * 3, 5.5 + row * 3.5, 2, 2));
        p.setBrush(c.ink);
        p.drawRect(QRectF(8, 15, 2, 3.5));
        break;
    }
    case Subject::Invoice:
        drawPage(p, c, QRectF(3.5, 2.5, 12, 16));
        break;
    case Subject::Item: {
        p.setPen(QPen(c.ink, 1.4));
        p.setBrush(c.accent);
        for (int i = 0; i < 3; ++i) {
            const qreal y = 5 + i * 5;
            p.drawLine(QPointF(7, y), QPointF(16, y));
            // The bullet has no outline, so the pen is taken away for it and put back for the next
            // row's line.
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(4, y), 1.6, 1.6);
            p.setPen(QPen(c.ink, 1.4));
        }
        break;
    }
    case Subject::Preview:
    case Subject::Listing: {
        // The document under a magnifying glass: a tax document, or the directory of firms.
        if (subject == Subject::Preview)
            drawPage(p, c, QRectF(2.5, 2.5, 12, 16));
        else
            drawSubject(p, c, Subject::Firm);
        p.setPen(QPen(c.ink, 1.6));
        // The lens is translucent, with an alpha of 110 out of 255, so the document drawn before
        // it shows through.
        p.setBrush(QColor(c.accent.red(), c.accent.green(), c.accent.blue(), 110));
        p.drawEllipse(QPointF(13, 12), 4, 4);
        p.setPen(QPen(c.ink, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 15), QPointF(19.5, 18.5));
        break;
    }
    case Subject::Backup:
    case Subject::Restore: {
        // A box, and an arrow into it (backup) or out of it (restore).
        p.setPen(QPen(c.ink, 1.2));
        p.setBrush(c.paper);
        p.drawRect(QRectF(3.5, 11.5, 15, 7));
        p.drawLine(QPointF(6, 15), QPointF(16, 15));
        const bool in = subject == Subject::Backup;
        p.setPen(Qt::NoPen);
        p.setBrush(in ? c.accent : c.go);
        QPainterPath head;
        // The backup arrow points down, its tip at 12.5 just past the box's upper edge at 11.5.
        // The restore arrow points up to 2, and its shaft ends at 12, so it seems to rise out of
        // the box.
        if (in) {
            p.drawRect(QRectF(9.5, 2, 3, 6));
            head.moveTo(6, 7.5);
            head.lineTo(16, 7.5);
            head.lineTo(11, 12.5);
        } else {
            p.drawRect(QRectF(9.5, 6, 3, 6));
            head.moveTo(6, 7);
            head.lineTo(16, 7);
            head.lineTo(11, 2);
        }
        head.closeSubpath();
        p.drawPath(head);
        break;
    }
    case Subject::Vat: {
        p.setPen(QPen(c.ink, 1.2));
        p.setBrush(c.paper);
        p.drawEllipse(QPointF(11, 11), 8.5, 8.5);
        // A slanted stroke and two small rings make a percent sign inside the circle.
        p.setPen(QPen(c.badge, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14.5, 6.5), QPointF(7.5, 15.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(8, 8), 1.6, 1.6);
        p.drawEllipse(QPointF(14, 14), 1.6, 1.6);
        break;
    }
    case Subject::Calendar: {
        p.setPen(QPen(c.ink, 1.2));
        p.setBrush(c.paper);
        p.drawRect(QRectF(2.5, 4.5, 17, 15));
        p.setPen(Qt::NoPen);
        p.setBrush(c.badge);
        p.drawRect(QRectF(3, 5, 16, 3.5));
        p.setBrush(c.ink);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                p.drawRect(QRectF(5 + col * 3.5, 10.5 + row * 3, 1.8, 1.8));
        break;
    }
    }
}

// Runs after drawSubject(), since the badge covers the lower right of the subject; the thin white
// outline sets it apart from what lies beneath. A disc of radius 5.5 around 16 reaches 21.5, still
// inside the grid.
void drawBadge(QPainter& p, const Palette& c, Badge badge) {
    if (badge == Badge::None)
        return;
    const QPointF centre(16, 16);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(c.badge);
    if (badge == Badge::Edit) {
        // A pencil across the corner.
        QPainterPath pencil;
        pencil.moveTo(12, 21);
        pencil.lineTo(11.5, 18);
        pencil.lineTo(18.5, 11);
        pencil.lineTo(21.5, 14);
        pencil.lineTo(14.5, 21);
        pencil.closeSubpath();
        p.drawPath(pencil);
        return;
    }
    p.drawEllipse(centre, 5.5, 5.5);
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
    if (badge == Badge::New) {
        p.drawLine(centre - QPointF(3, 0), centre + QPointF(3, 0));
        p.drawLine(centre - QPointF(0, 3), centre + QPointF(0, 3));
    } else {
        p.drawLine(centre - QPointF(2.2, 2.2), centre + QPointF(2.2, 2.2));
        p.drawLine(centre + QPointF(-2.2, 2.2), centre + QPointF(2.2, -2.2));
    }
}

// A drawing at any size, sharp on every screen; the disabled mode has its own grey colours.
class DrawnIconEngine final : public QIconEngine {
public:
    DrawnIconEngine(Subject subject, Badge badge) : subject_(subject), badge_(badge) {}

    // The painter belongs to the caller, so its state is saved and restored around the changes.
    // The drawing keeps its proportions and sits in the middle: a rectangle of 32 by 16 gives a
    // side of 16, a shift of 8 to the right and a scale of 16/22.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const Palette colours = paletteFor(mode, badge_);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const qreal side = std::min(rect.width(), rect.height());
        painter->translate(rect.x() + (rect.width() - side) / 2.0,
                           rect.y() + (rect.height() - side) / 2.0);
        painter->scale(side / 22.0, side / 22.0);
        drawSubject(*painter, colours, subject_);
        drawBadge(*painter, colours, badge_);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        // A new pixmap has undefined contents, and the drawing leaves much of the square
        // uncovered.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new DrawnIconEngine(subject_, badge_); }

private:
    Subject subject_;
    Badge badge_;
};

bool themeHasEveryPicture() {
    if (!QIcon::hasThemeIcon(QString::fromLatin1(kCalendar.themeName)))
        return false;
    return std::all_of(std::begin(kPictures), std::end(kPictures), [](const Picture& picture) {
        return QIcon::hasThemeIcon(QString::fromLatin1(picture.themeName));
    });
}

// The theme has been checked as a whole before, yet a name that still yields a null icon gets its
// drawing, so a command is not left bare. QIcon takes ownership of the engine.
QIcon iconOf(const Picture& picture, IconSet set) {
    if (set == IconSet::Theme) {
        QIcon themed = QIcon::fromTheme(QString::fromLatin1(picture.themeName));
        if (!themed.isNull())
            return themed;
    }
    return QIcon(new DrawnIconEngine(picture.subject, picture.badge));
}

} // namespace

// The static makes the first answer final: a later change of the desktop theme does not alter it.
// Success through the second attempt leaves the search paths and theme name changed for the whole
// application, because iconOf() looks the icons up by name later; failure puts both back.
IconSet commandIconSet() {
    static const IconSet chosen = [] {
        // The names are chosen for their Breeze pictures (a building for a firm, a page for an
        // invoice); another theme may draw the same name as something else.
        if (QIcon::themeName().startsWith(QLatin1String("breeze")) && themeHasEveryPicture())
            return IconSet::Theme;
        const QString desktopTheme = QIcon::themeName();
        const QStringList desktopPaths = QIcon::themeSearchPaths();
        // Some platforms (offscreen, for one) name no icon folders of their own: Breeze is in
        // the freedesktop ones.
        QStringList paths = desktopPaths;
        // The standard folders go after the platform's own, which thus keep precedence, and one
        // already listed is not added twice.
        for (const QString& folder :
             QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                       QStandardPaths::LocateDirectory)) {
            if (!paths.contains(folder))
                paths.append(folder);
        }
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(QStringLiteral("breeze"));
        if (themeHasEveryPicture())
            return IconSet::Theme;
        QIcon::setThemeSearchPaths(desktopPaths);
        QIcon::setThemeName(desktopTheme);
        return IconSet::Drawn;
    }();
    return chosen;
}

QIcon commandIcon(const QString& objectName) {
    return commandIcon(objectName, commandIconSet());
}

QIcon commandIcon(const QString& objectName, IconSet set) {
    for (const Picture& picture : kPictures) {
        for (const char* name : picture.names) {
            // The null test skips a missing toolbar name; without it, that slot would compare
            // equal to an empty objectName.
            if (name && objectName == QLatin1String(name))
                return iconOf(picture, set);
        }
    }
    return {};
}

QIcon calendarIcon() {
    return iconOf(kCalendar, commandIconSet());
}

} // namespace korvana
