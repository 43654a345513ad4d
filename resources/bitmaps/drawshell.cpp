// Draws the shell's pictures: the bar buttons (two 20 x 20 images, normal
// and disabled, side by side; one image for Close Window and Exit), the
// information button (26 x 26) and the Veyworks trade-name logo (350 x 48,
// 16 colours). Run it in this folder to rewrite the PNG files:
//   cmake --build build --target vey_drawshell && (cd resources/bitmaps && ../../build/bin/vey_drawshell)
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

using Draw = std::function<void(QPainter&, const QColor& ink, const QColor& accent)>;

const QColor olive(128, 128, 0);  // the transparent background of glyphs

// Paints the same picture into each cell of one transparent strip, so a drawing function knows
// only its own cell, with its origin at the top left. Cells are not clipped: a picture used with
// two images must leave the last column and row free, since its white copy is shifted by one
// pixel.
QImage glyphs(int size, int images, const Draw& draw) {
    QImage img(size * images, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    draw(p, QColor(0, 0, 0), QColor(0, 0, 128));
    if (images == 2) {
        // Translations add up: for size 20 the origin goes to (21, 1) for the white copy, then
        // back to (20, 0) for the grey one. Grey must come second, so that white shows only along
        // the lower right edges and the picture looks engraved.
        p.translate(size + 1, 1);
        draw(p, QColor(255, 255, 255), QColor(255, 255, 255));
        p.translate(-1, -1);
        draw(p, QColor(128, 128, 128), QColor(128, 128, 128));
    }
    return img;
}

void freeform(QPainter& p, const QColor& ink, const QColor& accent) {
    p.setPen(ink);
    p.setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect covers one pixel more than its width and height: this frame
    // runs from 2 to 17. The same holds for the other outlines in the glyphs.
    p.drawRect(2, 2, 15, 15);
    p.setPen(accent);
    for (int y : {6, 10, 14}) {
        p.drawLine(4, y, 8, y);
        // For y = 6 the box spans rows 5 to 7 and columns 10 to 15, level with the line on its
        // left.
        p.drawRect(10, y - 1, 5, 2);
    }
}

void grid(QPainter& p, const QColor& ink, const QColor& accent) {
    p.setPen(ink);
    p.drawRect(2, 2, 15, 15);
    p.setPen(accent);
    // Rows fall at 6, 10 and 14, columns at 7 and 12. Running from 3 to 16, the lines meet the
    // frame at 2 and 17 without painting over it.
    for (int y = 6; y < 17; y += 4) p.drawLine(3, y, 16, y);
    for (int x = 7; x < 17; x += 5) p.drawLine(x, 3, x, 16);
}

void windows(QPainter& p, const QColor& ink, const QColor& accent) {
    p.setPen(ink);
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 1, 11, 9);
    p.drawRect(5, 5, 11, 9);
    // fillRect covers exactly its size, here columns 6 to 15, just inside the frame at 5 and 16.
    // The bar also hides the first window's right edge at column 12, so the windows must be drawn
    // from back to front.
    p.fillRect(6, 6, 10, 2, accent);
    p.drawRect(9, 9, 9, 8);
    p.fillRect(10, 10, 8, 2, accent);
}

void editlist(QPainter& p, const QColor& ink, const QColor& accent) {
    p.setPen(ink);
    p.drawRect(4, 1, 11, 17);
    p.setPen(accent);
    // Five lines, at 4, 7, 10, 13 and 16, with one free column on either side between them and the
    // frame.
    for (int y = 4; y < 17; y += 3) p.drawLine(6, y, 13, y);
}

void printer(QPainter& p, const QColor& ink, const QColor& accent) {
    p.setPen(ink);
    p.drawRect(5, 2, 9, 6);
    // The body shares row 8 with the box above it and row 14 with the one below. Its right edge at
    // column 18 is the furthest a two-image glyph may reach: the shifted copy puts it at 19, the
    // last column.
    p.drawRect(1, 8, 17, 6);
    p.fillRect(3, 10, 3, 2, accent);
    p.drawRect(5, 14, 9, 4);
}

// The bar and cross keep fixed colours whatever is passed in, so a disabled image would hardly
// differ; main asks for one image only.
void closewindow(QPainter& p, const QColor& ink, const QColor&) {
    p.setPen(ink);
    p.drawRect(2, 2, 15, 15);
    p.fillRect(3, 3, 14, 3, QColor(0, 0, 128));
    p.setPen(QPen(QColor(255, 0, 0), 2));
    p.drawLine(6, 8, 14, 15);
    p.drawLine(14, 8, 6, 15);
}

void exitdoor(QPainter& p, const QColor& ink, const QColor&) {
    p.setPen(ink);
    p.fillRect(4, 2, 10, 16, QColor(128, 0, 0));
    // Drawn after the fill, which would otherwise cover the outline's left and top edges.
    p.drawRect(4, 2, 10, 16);
    p.fillRect(11, 9, 2, 2, QColor(255, 255, 0));
    p.setPen(QPen(QColor(0, 128, 0), 2));
    // The arrow's tip is at column 19, the cell's last, which leaves no room for a shifted second
    // copy.
    p.drawLine(15, 10, 19, 10);
    p.drawLine(17, 8, 19, 10);
    p.drawLine(17, 12, 19, 10);
}

QImage info() {
    QImage img(26, 26, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(QColor(0, 0, 255));
    // This pen draws the circle's rim; it is changed to white further down for the letter alone.
    p.setPen(QColor(0, 0, 128));
    p.drawEllipse(1, 1, 23, 23);
    // Qt substitutes another font when this one is not installed, so the letter's shape can differ
    // between machines.
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(18);
    f.setBold(true);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRect(0, 0, 26, 26), Qt::AlignCenter, QStringLiteral("i"));
    return img;
}

QImage logo() {
    QImage img(350, 48, QImage::Format_ARGB32);
    img.fill(QColor(192, 192, 192));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    // A navy band with a teal swoosh and the trade name in white.
    p.fillRect(0, 6, 350, 36, QColor(0, 0, 128));
    // Covers the lowest four rows of the navy band, 38 to 41, so it has to come after it.
    p.fillRect(0, 38, 350, 4, QColor(0, 128, 128));
    p.fillRect(8, 12, 24, 24, QColor(255, 255, 0));
    // Centred in the yellow square with 6 pixels on each side: 8 + 6 = 14 across and 12 + 6 = 18
    // down.
    p.fillRect(14, 18, 12, 12, QColor(255, 0, 0));
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRect(44, 6, 300, 34), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Veyworks"));
    // Ends the painting before the finished picture is converted.
    p.end();
    // Threshold dithering takes the closest palette colour for each pixel instead of spreading the
    // error, so the flat areas stay free of speckles.
    return img.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
}

}  // namespace

int main(int argc, char** argv) {
    // Must precede the application object, whose constructor picks the platform plugin. With
    // "offscreen" the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts need a living application object, so this has to exist before info and logo draw their
    // text.
    QGuiApplication app(argc, argv);
    // The names are relative, so the pictures land in the current folder and replace files of the
    // same name.
    glyphs(20, 2, freeform).save(QStringLiteral("BTN_FREEFORM.png"));
    glyphs(20, 2, grid).save(QStringLiteral("BTN_GRID.png"));
    glyphs(20, 2, windows).save(QStringLiteral("BTN_SELECTWINDOW.png"));
    glyphs(20, 2, editlist).save(QStringLiteral("BTN_EDITLIST.png"));
    glyphs(20, 2, printer).save(QStringLiteral("BTN_PRINTERSETUP.png"));
    glyphs(20, 1, closewindow).save(QStringLiteral("BTN_CLOSEWINDOW.png"));
    glyphs(20, 1, exitdoor).save(QStringLiteral("BTN_EXIT.png"));
    info().save(QStringLiteral("BTN_INFO.png"));
    logo().save(QStringLiteral("VEYCO_LOGO.png"));
    return 0;
}
