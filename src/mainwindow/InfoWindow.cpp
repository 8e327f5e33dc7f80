/*
 * Shows a small borderless window with a picture on the left and the program's name on the right.
 * The two are child labels laid inside a margin, and the window's own background showing through
 * that margin makes the frame. ShowInfo creates the window without a parent and keeps no pointer,
 * as closing deletes it. A left click and the closing keys both end in CloseOnClick.
 */
#include "mainwindow/InfoWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "resources/VeltaResources.h"
#include "widgets/WindowActivation.h"

namespace {

// 6447714 and 13171967 as the system stores colours (0x00BBGGRR).
const QColor kFrameColour(98, 98, 98);
const QColor kTextBackground(255, 252, 200);

// The text block: centred lines on a pale ground with a soft bevel down its left edge.
class InfoText : public QLabel {
  public:
    explicit InfoText(QWidget* parent) : QLabel(parent) {
        setObjectName(QStringLiteral("infoText"));
        // The empty first and last items become blank lines above and below the three captions.
        setText(QStringList{QString(), QStringLiteral("Dictionar Electronic "),
                            QStringLiteral("Roman-Englez"), QStringLiteral("VELTA ver. 1.04"),
                            QString()}
                    .join(QLatin1Char('\n')));
        setAlignment(Qt::AlignCenter);
        setTextFormat(Qt::PlainText);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, kTextBackground);
        colours.setColor(QPalette::WindowText, Qt::black);
        setPalette(colours);
        QFont face(QStringLiteral("Arial Black"));
        face.setFamilies({QStringLiteral("Arial Black"), QStringLiteral("Arial"),
                          QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
        face.setWeight(QFont::Black);
        face.setPixelSize(11);
        setFont(face);
        // Keeps the text clear of the bevel, which paintEvent draws in columns 0 and 1.
        setContentsMargins(3, 0, 0, 0);
        // Its name is its text.
        setAccessibleDescription(QStringLiteral("The program's name and version."));
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        // The label paints first; drawn before it, the two lines would be covered by its
        // background.
        QLabel::paintEvent(event);
        QPainter painter(this);
        painter.setPen(kTextBackground.darker(125));
        painter.drawLine(0, 0, 0, height() - 1);
        painter.setPen(kTextBackground.lighter(104));
        painter.drawLine(1, 0, 1, height() - 1);
    }
};

}  // namespace

void InfoWindow::ShowInfo() {
    // No parent owns it: WA_DeleteOnClose, set in the constructor, frees it.
    auto* info = new InfoWindow;
    info->show();
    // With the keyboard, so that Escape closes it.
    ActivateShownWindow(*info);
}

InfoWindow::InfoWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    InitVeltaResources();
    setObjectName(QStringLiteral("infoWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(QStringLiteral("Info"));
    setAccessibleDescription(
        QStringLiteral("VELTA version 1.04, Romanian-English electronic dictionary. Click it or "
                       "press Escape to close it."));
    // 496 + 2 * 2 by 216 + 2 * 2, so the window is 500 by 220 pixels.
    setFixedSize(kClientWidth + 2 * kFrame, kClientHeight + 2 * kFrame);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kFrameColour);
    setPalette(colours);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("infoPicture"));
    picture->setPixmap(QPixmap(QStringLiteral(":/pictures/info.jpg")));
    picture->setGeometry(kFrame, kFrame, kPictureWidth, kClientHeight);
    picture->setAccessibleName(QStringLiteral("VELTA picture"));
    picture->setAccessibleDescription(QStringLiteral("The program's emblem."));

    auto* text = new InfoText(this);
    // Placed from the right: 2 + 496 - 205 = 293, ending at 498, just inside the frame. The
    // picture covers columns 2 to 293, so the two share column 293, where the text, created later,
    // lies on top.
    text->setGeometry(kFrame + kClientWidth - kTextWidth, kFrame, kTextWidth, kClientHeight);

    // Without a screen the window stays where the window system puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect box(QPoint(), size());
        box.moveCenter(screen->geometry().center());
        move(box.topLeft());
    }
}

// The press is taken but closes nothing; that waits for the release.
void InfoWindow::mousePressEvent(QMouseEvent* event) { event->accept(); }

void InfoWindow::mouseReleaseEvent(QMouseEvent* event) {
    // A button pressed here and let go outside the window leaves it open, as does a button other
    // than the left.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        CloseOnClick();
    }
}

void InfoWindow::keyPressEvent(QKeyEvent* event) {
    // The keyboard's way to close it, as a click does.
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            CloseOnClick();
            break;
        default:
            QWidget::keyPressEvent(event);
            break;
    }
}

void InfoWindow::CloseOnClick() { close(); }
