// Draws the program's pictures: the splash, the Info picture, the application icon at every
// hicolor size, the menu pictures and the two "Above all" bitmaps. The results are committed;
// run this only to change them:  velta-make-art <src/resources folder>

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

namespace {

const QColor kNavy(14, 39, 72);
const QColor kBlue(31, 92, 153);
const QColor kSky(120, 170, 220);
// GoldRule() repeats these three components with zero alpha, so the two must change together.
const QColor kGold(242, 193, 78);
const QColor kCream(253, 248, 232);
const QColor kRed(200, 49, 58);
const QColor kInk(40, 48, 60);

// Sizes are in pixels rather than points, so the text does not depend on the screen's resolution
// setting. They are rounded to whole pixels: 9.8 becomes 10.
QFont Face(const QString& family, double pixels, int weight = QFont::Normal, bool italic = false) {
    QFont font(family);
    font.setPixelSize(static_cast<int>(std::lround(pixels)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Covers every pixel of the box with an opaque gradient, which callers rely on because a new
// QImage starts with undefined contents.
void Background(QPainter& p, const QRectF& box) {
    QLinearGradient ground(box.topLeft(), box.bottomRight());
    ground.setColorAt(0, kNavy);
    ground.setColorAt(1, kBlue);
    p.fillRect(box, ground);
    // The glow is centred 12% of the height above the middle: about 43 pixels up on the 361-pixel
    // splash, with a radius of about 250. Its white fades from alpha 46 to nothing.
    QRadialGradient glow(box.center() - QPointF(0, box.height() * 0.12), box.width() * 0.55);
    glow.setColorAt(0, QColor(255, 255, 255, 46));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(box, glow);
}

// Faint letters of both alphabets scattered over the ground.
void LetterField(QPainter& p, const QRectF& box, double scale) {
    const QString letters = QStringLiteral("aăâbcdefghiîjklmnopqrsşştţuvwxyz");
    p.save();
    p.setPen(QColor(255, 255, 255, 16));
    // The fixed start value yields the same sequence of numbers on every call, so drawing a
    // picture again does not reshuffle its letters.
    std::uint32_t seed = 20240601;
    auto next = [&seed] {
        // Unsigned arithmetic wraps at 32 bits, which the generator depends on.
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^24 give a value from 0 up to but not including 1.
        return (seed >> 8) / double(1 << 24);
    };
    for (int i = 0; i < 46; ++i) {
        // Sizes run from 14 to just under 48 pixels before scaling; the Info picture's 0.7 makes
        // that about 10 to 34.
        const double size = (14 + next() * 34) * scale;
        p.setFont(Face(QStringLiteral("P052"), size, QFont::Normal, next() > 0.5));
        const QPointF at(box.left() + next() * box.width(), box.top() + next() * box.height());
        p.drawText(at, QString(letters[int(next() * letters.size()) % letters.size()]));
    }
    p.restore();
}

// An open book seen from the front, its spine at `centre`, `width` across.
void Book(QPainter& p, QPointF centre, double width, const QColor& pages, const QColor& edge,
          double lineWidth) {
    // The centre point is the top end of the spine, so the pages hang below it. A width of 92
    // gives pages 46 wide and about 28 high, with a curve depth of about 5.5.
    const double w = width / 2;
    const double h = width * 0.30;
    const double sag = width * 0.06;
    QPainterPath left;
    left.moveTo(centre);
    // The outline runs from the spine along the curved top edge to the outer corner, down the
    // side, and back along the bottom to the foot of the spine.
    left.cubicTo(centre + QPointF(-w * 0.35, -sag * 1.6), centre + QPointF(-w * 0.75, -sag * 1.4),
                 centre + QPointF(-w, -sag * 0.3));
    left.lineTo(centre + QPointF(-w, h));
    left.cubicTo(centre + QPointF(-w * 0.7, h - sag), centre + QPointF(-w * 0.3, h - sag * 0.6),
                 centre + QPointF(0, h + sag * 0.4));
    left.closeSubpath();
    // Qt applies the last transform first: a point is moved by -x, flipped, then moved back.
    // Around x = 225 the left edge at 179 lands on 271.
    QTransform mirror;
    mirror.translate(centre.x(), 0);
    mirror.scale(-1, 1);
    mirror.translate(-centre.x(), 0);
    const QPainterPath right = mirror.map(left);
    p.save();
    p.setPen(QPen(edge, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(pages);
    p.drawPath(left);
    p.drawPath(right);
    // A few lines of text on each page.
    if (width >= 40) {
        // The width limit counts painter units, not device pixels: icons pass 188 and get these
        // lines even when scaled down, while the 15-unit menu book has none.
        p.setPen(QPen(QColor(edge.red(), edge.green(), edge.blue(), 120), lineWidth * 0.6,
                      Qt::SolidLine, Qt::RoundCap));
        for (int i = 1; i <= 3; ++i) {
            // The rows sit at 34%, 56% and 78% of the page height, raised a little to follow the
            // curve.
            const double y = centre.y() + h * (0.12 + 0.22 * i) - sag * 0.4;
            p.drawLine(QPointF(centre.x() - w * 0.82, y - sag * 0.5),
                       QPointF(centre.x() - w * 0.18, y));
            p.drawLine(QPointF(centre.x() + w * 0.18, y),
                       QPointF(centre.x() + w * 0.82, y - sag * 0.5));
        }
    }
    p.restore();
}

void GoldRule(QPainter& p, double y, double centreX, double halfWidth) {
    p.save();
    // Both ends use the gold colour at zero alpha instead of plain transparent, so only the
    // opacity changes along the line.
    QLinearGradient fade(centreX - halfWidth, 0, centreX + halfWidth, 0);
    fade.setColorAt(0, QColor(242, 193, 78, 0));
    fade.setColorAt(0.5, kGold);
    fade.setColorAt(1, QColor(242, 193, 78, 0));
    p.setPen(QPen(QBrush(fade), 1.4));
    p.drawLine(QPointF(centreX - halfWidth, y), QPointF(centreX + halfWidth, y));
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    QPolygonF diamond;
    // The diamond is 8 units across whatever the length of the rule, and is drawn last to cover
    // the middle of the line.
    diamond << QPointF(centreX, y - 4) << QPointF(centreX + 4, y) << QPointF(centreX, y + 4)
            << QPointF(centreX - 4, y);
    p.drawPolygon(diamond);
    p.restore();
}

// Works on a copy of the font, so the caller's stays as it was. The painter, however, keeps the
// new font and pen, as nothing is saved or restored here.
void SpacedText(QPainter& p, const QFont& font, double spacing, const QRectF& box,
                const QString& text, const QColor& colour) {
    QFont spaced = font;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    p.setFont(spaced);
    p.setPen(colour);
    // Letter spacing also follows the last letter: shift back by half of it to stay centred.
    p.drawText(box.translated(spacing / 2, 0), Qt::AlignHCenter | Qt::AlignVCenter, text);
}

// Three bands of the Romanian flag, small, as a signature.
void Tricolour(QPainter& p, QRectF box) {
    // The bands share the width equally: 42 pixels on the splash make three of 14.
    const double third = box.width() / 3;
    p.fillRect(QRectF(box.left(), box.top(), third, box.height()), QColor(0, 43, 127));
    p.fillRect(QRectF(box.left() + third, box.top(), third, box.height()), QColor(252, 209, 22));
    p.fillRect(QRectF(box.left() + 2 * third, box.top(), third, box.height()), QColor(206, 17, 38));
}

QImage Splash() {
    // 454 x 361; only the rounded 450 x 356 top-left part is ever seen.
    QImage image(454, 361, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Letters and text are laid out in the visible part, while the background fills the whole
    // image, including the margin of 4 by 5 pixels beyond it.
    const QRectF seen(0, 0, 450, 356);
    Background(p, QRectF(image.rect()));
    LetterField(p, seen, 1.0);

    const double cx = seen.center().x();
    Book(p, QPointF(cx, 58), 92, kCream, kGold, 2.2);
    // The text boxes span the same 450 pixels as the visible part, so their centre matches cx =
    // 225. Changing the width means changing both.
    SpacedText(p, Face(QStringLiteral("P052"), 78, QFont::Bold), 10, QRectF(0, 96, 450, 96),
               QStringLiteral("VELTA"), Qt::white);
    GoldRule(p, 200, cx, 150);
    SpacedText(p, Face(QStringLiteral("P052"), 23, QFont::Normal, true), 0.5,
               QRectF(0, 212, 450, 32), QString::fromUtf8("Dicționar român-englez"), kCream);
    SpacedText(p, Face(QStringLiteral("P052"), 19, QFont::Normal, true), 0.5,
               QRectF(0, 244, 450, 28), QStringLiteral("Romanian-English dictionary"), kSky);
    Tricolour(p, QRectF(cx - 21, 292, 42, 5));
    SpacedText(p, Face(QStringLiteral("Nimbus Sans"), 11), 2.5, QRectF(0, 306, 450, 18),
               QStringLiteral("RO  \u21C4  EN"), QColor(200, 215, 235));
    // Painting ends before the image is returned, so no painter is still active on it when the
    // result is formed.
    p.end();
    return image;
}

// The splash's design on a smaller canvas. Positions are written out rather than scaled, and the
// 292-wide text boxes must match the image width to stay centred.
QImage InfoPicture() {
    QImage image(292, 216, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box(image.rect());
    Background(p, box);
    LetterField(p, box, 0.7);
    const double cx = box.center().x();
    Book(p, QPointF(cx, 34), 72, kCream, kGold, 2.0);
    SpacedText(p, Face(QStringLiteral("P052"), 50, QFont::Bold), 6, QRectF(0, 66, 292, 64),
               QStringLiteral("VELTA"), Qt::white);
    GoldRule(p, 138, cx, 100);
    SpacedText(p, Face(QStringLiteral("P052"), 15, QFont::Normal, true), 0.3,
               QRectF(0, 148, 292, 22), QString::fromUtf8("român \u21C4 englez"), kCream);
    SpacedText(p, Face(QStringLiteral("P052"), 13, QFont::Normal, true), 0.3,
               QRectF(0, 170, 292, 20), QStringLiteral("Romanian \u21C4 English"), kSky);
    Tricolour(p, QRectF(cx - 15, 198, 30, 4));
    p.end();
    return image;
}

// The application icon on a 256-unit grid (the same shapes as icons/velta.svg).
void IconShapes(QPainter& p, bool small) {
    // The tile leaves 8 units free on each side, which is half a pixel in a 16-pixel icon.
    QLinearGradient ground(0, 8, 0, 248);
    ground.setColorAt(0, kBlue);
    ground.setColorAt(1, kNavy);
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 48, 48);
    QPolygonF v;
    if (small) {
        // Without the book the V can fill the tile: its arms are 52 units wide instead of 40, and
        // it reaches down to 216 instead of 150.
        v << QPointF(40, 40) << QPointF(92, 40) << QPointF(128, 150) << QPointF(164, 40)
          << QPointF(216, 40) << QPointF(154, 216) << QPointF(102, 216);
    } else {
        v << QPointF(62, 36) << QPointF(102, 36) << QPointF(128, 108) << QPointF(154, 36)
          << QPointF(194, 36) << QPointF(146, 150) << QPointF(110, 150);
    }
    p.setBrush(kGold);
    p.drawPolygon(v);
    // Drawn after the V, whose foot ends at 150, just above the book. The pages reach to about
    // 231, inside the tile's lower edge at 248.
    if (!small) Book(p, QPointF(128, 170), 188, kCream, kCream.darker(135), 5);
}

QImage Icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // After this, shapes use the 256-unit grid at any size; at 32 pixels one pixel covers 8 units.
    p.scale(size / 256.0, size / 256.0);
    // Sizes 16, 22 and 24 get the simplified shape; 32 and up get the book as well.
    IconShapes(p, size < 32);
    p.end();
    return image;
}

// Menu pictures, 16 x 16.
QImage Blank(int size = 16) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before shapes are drawn on part of
    // it.
    image.fill(Qt::transparent);
    return image;
}

void Prepare(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

QImage RoundBadge(const QColor& fill, const QString& glyph, bool serif) {
    QImage image = Blank();
    QPainter p(&image);
    Prepare(p);
    // The light centre at (6, 5) lies up and left of the disc's centre at (8, 8), which makes the
    // flat disc look like a lit ball.
    QRadialGradient ball(QPointF(6, 5), 10);
    ball.setColorAt(0, fill.lighter(150));
    ball.setColorAt(1, fill);
    p.setPen(QPen(fill.darker(140), 1));
    p.setBrush(ball);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(Qt::white);
    p.setFont(
        Face(serif ? QStringLiteral("P052") : QStringLiteral("Nimbus Sans"), 12, QFont::Bold));
    p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, glyph);
    p.end();
    return image;
}

void Sheet(QPainter& p, const QRectF& box, const QColor& fill) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(fill);
    p.drawRect(box);
    p.setPen(QPen(QColor(120, 140, 170), 1));
    // Rows start 3 below the top and stop short of the bottom border: a sheet from 1.5 to 11.5
    // gets rows at 4.5, 7 and 9.5.
    for (double y = box.top() + 3; y < box.bottom() - 1; y += 2.5) {
        p.drawLine(QPointF(box.left() + 2, y), QPointF(box.right() - 2, y));
    }
}

QImage CopyPicture() {
    QImage image = Blank();
    QPainter p(&image);
    // The back sheet goes first, because the filled front sheet has to cover its corner.
    // Antialiasing stays off here, keeping the thin borders crisp.
    Sheet(p, QRectF(1.5, 1.5, 8, 10), Qt::white);
    Sheet(p, QRectF(6.5, 4.5, 8, 10), QColor(235, 243, 255));
    p.end();
    return image;
}

QImage PastePicture() {
    QImage image = Blank();
    QPainter p(&image);
    Prepare(p);
    p.setPen(QPen(QColor(110, 72, 30), 1));
    p.setBrush(QColor(196, 140, 72));
    p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1.5, 1.5);
    p.setBrush(QColor(160, 160, 170));
    p.drawRect(QRectF(4.5, 1.5, 4, 2.5));
    // The rounded board and clip need smoothing, but the sheet is drawn without it, as in
    // CopyPicture().
    p.setRenderHint(QPainter::Antialiasing, false);
    Sheet(p, QRectF(6.5, 6.5, 8, 8), Qt::white);
    p.end();
    return image;
}

QImage ExitPicture() {
    QImage image = Blank();
    QPainter p(&image);
    Prepare(p);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(150, 105, 60));
    p.drawRect(QRectF(1.5, 1.5, 8, 13));
    p.setBrush(kGold);
    p.drawEllipse(QRectF(6.5, 7.5, 1.8, 1.8));
    // The arrow comes last because it starts inside the door, at x = 8, and must lie over it.
    p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(8, 8), QPointF(14.5, 8));
    p.drawLine(QPointF(12, 5.5), QPointF(14.5, 8));
    p.drawLine(QPointF(12, 10.5), QPointF(14.5, 8));
    p.end();
    return image;
}

QImage TranslatePicture() {
    QImage image = Blank();
    QPainter p(&image);
    Prepare(p);
    // At this width Book() draws plain pages, leaving the arrow above as the only other detail.
    Book(p, QPointF(8, 8), 15, kCream, kBlue, 1.1);
    p.setPen(QPen(QColor(30, 140, 60), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(4, 4), QPointF(12, 4));
    p.drawLine(QPointF(9.5, 1.5), QPointF(12, 4));
    p.drawLine(QPointF(9.5, 6.5), QPointF(12, 4));
    p.end();
    return image;
}

QImage DirectionPicture() {
    QImage image = Blank();
    QPainter p(&image);
    Prepare(p);
    p.setPen(QPen(kBlue, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Each arrow is a shaft with a single barb, on its outer side: above for the blue one pointing
    // right, below for the red one pointing left.
    p.drawLine(QPointF(2, 5), QPointF(13.5, 5));
    p.drawLine(QPointF(10.5, 2), QPointF(13.5, 5));
    p.setPen(QPen(kRed, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(14, 11), QPointF(2.5, 11));
    p.drawLine(QPointF(5.5, 14), QPointF(2.5, 11));
    p.end();
    return image;
}

QImage SearchPicture() {
    QImage image = Blank();
    QPainter p(&image);
    Prepare(p);
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(220, 236, 255, 220));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.setPen(QPen(QColor(150, 105, 60), 2.6, Qt::SolidLine, Qt::RoundCap));
    // The lens has its centre at (6, 6) and a radius of 4.5, so its edge on the diagonal is near
    // 9.2; the handle starts just beyond, and its thick round end closes the gap.
    p.drawLine(QPointF(9.6, 9.6), QPointF(14, 14));
    p.end();
    return image;
}

// Two stacked windows and an arrow; "on" brings the front window to the top band.
void AboveShapes(QPainter& p, double size, bool on) {
    // The shapes are written for a 16-unit grid; a 20-pixel picture scales them by 1.25.
    const double u = size / 16.0;
    p.save();
    p.scale(u, u);
    // Dividing by the scale keeps outlines one device pixel wide: 0.8 units times 1.25 is 1. The
    // arrow's 1.6 units do grow, to 2 pixels.
    p.setPen(QPen(QColor(120, 120, 130), 1 / u * 1));
    p.setBrush(QColor(225, 228, 235));
    p.drawRect(QRectF(1.5, 5.5, 9, 8));
    p.setPen(QPen(kInk, 1 / u * 1));
    p.setBrush(on ? QColor(255, 246, 214) : Qt::white);
    p.drawRect(QRectF(5.5, 7.5, 9, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(on ? kGold.darker(115) : kBlue);
    p.drawRect(QRectF(6, 8, 8, 1.6));
    const QColor arrow = on ? kRed : QColor(110, 120, 135);
    p.setPen(QPen(arrow, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(10, 6), QPointF(10, 1.8));
    p.drawLine(QPointF(8, 3.8), QPointF(10, 1.8));
    p.drawLine(QPointF(12, 3.8), QPointF(10, 1.8));
    // The bar over the arrow's tip appears only in the "on" state, so the two pictures differ in
    // shape as well as colour.
    if (on) p.drawLine(QPointF(7.5, 0.8), QPointF(12.5, 0.8));
    p.restore();
}

QImage AbovePicture(bool on, int size, bool opaque) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // The tool button's bitmaps have no alpha: they sit on the button's face colour.
    image.fill(opaque ? QColor(239, 239, 239) : QColor(Qt::transparent));
    QPainter p(&image);
    Prepare(p);
    AboveShapes(p, size, on);
    p.end();
    // The conversion drops the alpha channel, which loses nothing here because the image was
    // filled with an opaque colour first.
    return opaque ? image.convertToFormat(QImage::Format_RGB888) : image;
}

bool Save(const QImage& image, const QString& path, const char* format, int quality = -1) {
    // Creates missing parent folders, since QImage::save() does not. A folder that cannot be made
    // shows up as a failed save below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when constructed.
    // With "offscreen" the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Drawing text needs a QGuiApplication, so it has to exist before the first picture is made.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: velta-make-art <src/resources folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = Save(Splash(), out.filePath(QStringLiteral("pictures/splash.jpg")), "JPEG", 92);
    // With &= the right side is evaluated even after a failure, so one unwritable file does not
    // stop the others from being attempted.
    ok &= Save(InfoPicture(), out.filePath(QStringLiteral("pictures/info.jpg")), "JPEG", 92);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        ok &= Save(Icon(size),
                   out.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/velta.png").arg(size)),
                   "PNG");
    }
    ok &= Save(RoundBadge(kBlue, QStringLiteral("?"), false),
               out.filePath(QStringLiteral("menu/help.png")), "PNG");
    ok &= Save(RoundBadge(QColor(40, 130, 90), QStringLiteral("i"), true),
               out.filePath(QStringLiteral("menu/info.png")), "PNG");
    ok &= Save(PastePicture(), out.filePath(QStringLiteral("menu/paste.png")), "PNG");
    ok &= Save(CopyPicture(), out.filePath(QStringLiteral("menu/copy.png")), "PNG");
    ok &= Save(SearchPicture(), out.filePath(QStringLiteral("menu/search.png")), "PNG");
    ok &= Save(ExitPicture(), out.filePath(QStringLiteral("menu/exit.png")), "PNG");
    ok &= Save(TranslatePicture(), out.filePath(QStringLiteral("menu/translate.png")), "PNG");
    ok &= Save(DirectionPicture(), out.filePath(QStringLiteral("menu/direction.png")), "PNG");
    ok &= Save(AbovePicture(false, 16, false), out.filePath(QStringLiteral("menu/above_off.png")),
               "PNG");
    ok &= Save(AbovePicture(true, 16, false), out.filePath(QStringLiteral("menu/above_on.png")),
               "PNG");
    // The button bitmaps are 20 pixels and opaque, unlike the transparent 16-pixel menu versions
    // above.
    ok &= Save(AbovePicture(false, 20, true), out.filePath(QStringLiteral("img/above_up.bmp")),
               "BMP");
    ok &= Save(AbovePicture(true, 20, true), out.filePath(QStringLiteral("img/above_down.bmp")),
               "BMP");
    // The exit status is 1 if at least one picture could not be written; wrong usage returned 2
    // earlier.
    return ok ? 0 : 1;
}
