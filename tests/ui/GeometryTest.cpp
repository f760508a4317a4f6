// The design's twips scaled by the font: in any font every caption shows
// whole, and no control covers another or leaves its frame.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include "FakeInputBoxService.h"
#include "WindowFixture.h"
#include "ui/frmInputMain.h"

namespace uitest {
namespace {

struct FontCase {
    const char* family;  // empty: the application's default font
    int pointSize;
};

void PrintTo(const FontCase& font, std::ostream* os) {
    *os << (font.family[0] ? font.family : "default") << ' ' << font.pointSize;
}

class GeometryTest : public WindowTest, public ::testing::WithParamInterface<FontCase> {};

// What a control shows: check boxes and options draw indicator and caption
// at the left, centred in height; images their picture in the middle; the
// rest fill their rectangle.
QRect shown(const QWidget* w) {
    const QRect r = w->geometry();
    if (qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QPushButton*>(w)) {
        const QSize hint = w->sizeHint();
        const int h = std::min(hint.height(), r.height());
        return {r.left(), r.top() + (r.height() - h) / 2, std::min(hint.width(), r.width()), h};
    }
    if (auto* image = qobject_cast<const QLabel*>(w); image && !image->pixmap().isNull()) {
        QRect picture(QPoint(), image->pixmap().deviceIndependentSize().toSize());
        picture.moveCenter(r.center());
        return picture;
    }
    return r;
}

// Every control of `window` in `font`: its caption whole, inside its
// container, covering none of its siblings; `count` controls in all.
void expectCaptionsWhole(QMainWindow& window, const FontCase& font, qsizetype count) {
    if (font.family[0]) {
        QFont f(QString::fromLatin1(font.family), font.pointSize);
        window.setFont(f);
    }
    QCoreApplication::processEvents();

    QList<QWidget*> controls;
    for (QWidget* w : window.centralWidget()->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        controls << w;
    }
    ASSERT_EQ(controls.size(), count);

    for (QWidget* w : controls) {
        SCOPED_TRACE(w->objectName().toStdString());
        const QRect g = w->geometry();
        // The caption shows whole: the control is at least as large as it asks.
        QSize need = w->sizeHint();
        if (qobject_cast<QGroupBox*>(w)) need = w->minimumSizeHint();
        if (qobject_cast<QLineEdit*>(w)) need.setWidth(0);
        if (qobject_cast<QPlainTextEdit*>(w)) need = {0, 2 * w->fontMetrics().lineSpacing()};
        EXPECT_GE(g.width(), need.width());
        EXPECT_GE(g.height(), need.height());
        // Inside its container.
        QWidget* container = w->parentWidget();
        const QRect room =
            qobject_cast<QGroupBox*>(container) ? container->contentsRect() : container->rect();
        EXPECT_TRUE(room.contains(shown(w))) << "outside " << container->objectName().toStdString();
        // Covering no sibling.
        for (QWidget* other : controls) {
            if (other == w || other->parentWidget() != container) continue;
            EXPECT_FALSE(shown(w).intersects(shown(other)))
                << "covers " << other->objectName().toStdString();
        }
    }
    // The window holds its client area and menu bar; the font was not shrunk.
    EXPECT_GE(window.height(), window.centralWidget()->height());
    if (font.family[0]) {
        EXPECT_EQ(findControl(window, QStringLiteral("cmdReset"))->font().pointSize(),
                  font.pointSize);
    }
}

TEST_P(GeometryTest, EveryCaptionFitsAndNothingOverlaps) {
    expectCaptionsWhole(*window, GetParam(), 41);
}

// The InputBox Builder, laid out by the same machinery from its own design.
class InputGeometryTest : public ::testing::TestWithParam<FontCase> {
protected:
    fakes::FakeServices fakes;
    fakes::FakeInputBoxService inputBox;
};

TEST_P(InputGeometryTest, EveryCaptionFitsAndNothingOverlaps) {
    ui::frmInputMain window(fakes.services(), inputBox);
    window.show();
    expectCaptionsWhole(window, GetParam(), 23);
}

const auto kFonts =
    ::testing::Values(FontCase{"", 0}, FontCase{"DejaVu Sans", 9}, FontCase{"DejaVu Sans", 14},
                      FontCase{"DejaVu Serif", 11}, FontCase{"URW Bookman", 12},
                      FontCase{"Noto Sans Mono", 10}, FontCase{"DejaVu Sans Condensed", 7});
INSTANTIATE_TEST_SUITE_P(Fonts, GeometryTest, kFonts);
INSTANTIATE_TEST_SUITE_P(Fonts, InputGeometryTest, kFonts);

}  // namespace
}  // namespace uitest
