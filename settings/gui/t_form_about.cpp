#include "settings/gui/t_form_about.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "app/about_texts.h"

// The pictures are compiled into the library; a static library must say so before their first use.
static void InitResources() {
    Q_INIT_RESOURCE(zavo);
}

namespace zavo {

namespace {

// Places and font heights of the box's controls (pixels).
constexpr QRect kLogo{38, 32, 159, 81};
// No web address: the program has none to name, and a placeholder would send users nowhere.
constexpr QRect kRsKey{0, 135, 240, 18};
constexpr QRect kDate{0, 160, 240, 16};
constexpr QRect kTime{0, 178, 240, 16};
constexpr QRect kExit{80, 218, 80, 32};
constexpr int kVersionFontPx = 15;
constexpr int kSmallFontPx = 12;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place, int fontPx) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    QFont font = label->font();
    font.setPixelSize(fontPx);
    label->setFont(font);
    return label;
}

} // namespace

TFormAbout::TFormAbout(int language, QWidget* parent) : QDialog(parent), language_(language) {
    setObjectName(QStringLiteral("FormAbout"));
    // Only the close button in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    InitResources();
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(kLogo);
    image->setPixmap(QPixmap(QStringLiteral(":/zavo/zavo_logo.png"))
                         .scaled(kLogo.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    image->setAlignment(Qt::AlignCenter);
    MakeLabel(this, "LabelRsKey", QString::fromStdString(AboutVersionText()), kRsKey, kVersionFontPx);
    MakeLabel(this, "LabelDate", QString::fromStdString(AboutDateText()), kDate, kSmallFontPx);
    MakeLabel(this, "LabelTime", QString::fromStdString(AboutTimeText()), kTime, kSmallFontPx);
    auto* exit = new QPushButton(QStringLiteral("OK"), this);
    exit->setObjectName(QStringLiteral("ButtonExit"));
    exit->setGeometry(kExit);
    exit->setDefault(true); // Enter closes the box as a click does
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);

    // Centred on the screen, halves rounded toward zero.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + area.width() / 2 - kClientWidth / 2,
             area.top() + area.height() / 2 - kClientHeight / 2);
    }
}

void TFormAbout::showEvent(QShowEvent* event) {
    setWindowTitle(QString::fromStdString(AboutCaption(language_)));
    QDialog::showEvent(event);
}

} // namespace zavo
