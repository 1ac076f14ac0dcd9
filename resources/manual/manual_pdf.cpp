// Turns a manual written in Markdown into a PDF with Qt's own text layout (run by the build):
//   zavo_manual_pdf MANUAL.md OUT.pdf "TITLE" [IMAGEDIR]
// Pictures (![text](name.png)) are read from IMAGEDIR and scaled down to the width of the text.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kResolutionDpi = 300;
constexpr double kMarginMm = 18.0;
constexpr int kBodyFontPt = 10;

// Loads every picture the document names from `imageDir` and gives it a size that fits the text
// (`maxWidth` in the units the document is printed in: points of the page).
bool LoadImages(QTextDocument& document, const QString& imageDir, double maxWidth) {
    struct Picture {
        int position;
        int length;
        QTextImageFormat format;
    };
    std::vector<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                pictures.push_back({it.fragment().position(), it.fragment().length(),
                                    it.fragment().charFormat().toImageFormat()});
    bool ok = true;
    for (Picture& picture : pictures) {
        const QImage image(imageDir + QLatin1Char('/') + picture.format.name());
        if (image.isNull()) {
            std::fprintf(stderr, "zavo_manual_pdf: no picture %s\n", qPrintable(picture.format.name()));
            ok = false;
            continue;
        }
        document.addResource(QTextDocument::ImageResource, QUrl(picture.format.name()), image);
        const double scale = std::min(1.0, maxWidth / image.width());
        picture.format.setWidth(image.width() * scale);
        picture.format.setHeight(image.height() * scale);
        QTextCursor cursor(&document);
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + picture.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 4 && args.size() != 5) {
        std::fprintf(stderr, "usage: zavo_manual_pdf MANUAL.md OUT.pdf TITLE [IMAGEDIR]\n");
        return 2;
    }
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "zavo_manual_pdf: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QString markdown = QString::fromUtf8(source.readAll());

    QPdfWriter writer(args[2]);
    writer.setResolution(kResolutionDpi);
    writer.setTitle(args[3]);
    writer.setCreator(QStringLiteral("zavo"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));

    QTextDocument document;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(kBodyFontPt);
    document.setDefaultFont(font);
    document.setDefaultStyleSheet(QStringLiteral("code { font-family: 'DejaVu Sans Mono'; }"));
    document.setMarkdown(markdown);
    // print() lays the document out in points of the page's printable area.
    const double textWidth = writer.pageLayout().paintRect(QPageLayout::Point).width();
    if (!LoadImages(document, args.size() == 5 ? args[4] : QString(), textWidth)) return 1;
    // print() lays the text out on the writer's pages and numbers them.
    document.print(&writer);
    return 0;
}
