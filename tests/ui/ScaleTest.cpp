// The window drawn at the screen scale this run was started with
// (QT_SCALE_FACTOR: CTest runs it at 100 %, 150 % and 200 %): a picture of
// the whole window, in device pixels, in which every text field's frame is
// whole, each of its four lines from corner to corner.

#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPixmap>
#include <cmath>

#include "WindowFixture.h"

namespace uitest {
namespace {

// A pixel of a frame line: clearly darker than the window's ground and the
// field's white.
bool isLine(const QImage& picture, int x, int y) {
    return picture.rect().contains(x, y) && qGray(picture.pixel(x, y)) < 0xd8;
}

// The places along one side of `field` (in device pixels) where no frame line
// lies within a pixel of the edge; empty when the side is whole.
struct Side {
    const char* name;
    bool horizontal;  // a top or bottom line
    int at;           // its row or column
    int from, to;     // the run of columns or rows it spans, corners left out
};

std::vector<int> gaps(const QImage& picture, const Side& side) {
    std::vector<int> missing;
    for (int k = side.from; k <= side.to; ++k) {
        bool found = false;
        for (int d = -1; d <= 1 && !found; ++d)
            found = side.horizontal ? isLine(picture, k, side.at + d)
                                    : isLine(picture, side.at + d, k);
        if (!found) missing.push_back(k);
    }
    return missing;
}

TEST_F(WindowTest, EveryTextFieldsFrameIsWholeAtThisScale) {
    const double expected = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                : 1.0;
    const QImage picture = window->grab().toImage();
    ASSERT_DOUBLE_EQ(picture.devicePixelRatio(), expected);
    const double ratio = picture.devicePixelRatio();

    for (const char* name : {"txtSetting(0)", "txtSetting(1)", "txtSetting(2)", "txtSetting(3)"}) {
        SCOPED_TRACE(name);
        QWidget* field = find(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr);
        const QRect r(field->mapTo(window.get(), QPoint(0, 0)), field->size());
        // The field's outermost device pixels; the corners (which a style may
        // round) are left out.
        const int left = static_cast<int>(std::ceil(r.left() * ratio));
        const int top = static_cast<int>(std::ceil(r.top() * ratio));
        const int right = static_cast<int>(std::floor((r.right() + 1) * ratio)) - 1;
        const int bottom = static_cast<int>(std::floor((r.bottom() + 1) * ratio)) - 1;
        const int corner = static_cast<int>(std::ceil(3 * ratio));
        const Side sides[] = {
            {"top", true, top, left + corner, right - corner},
            {"bottom", true, bottom, left + corner, right - corner},
            {"left", false, left, top + corner, bottom - corner},
            {"right", false, right, top + corner, bottom - corner},
        };
        for (const Side& side : sides) {
            const std::vector<int> missing = gaps(picture, side);
            EXPECT_TRUE(missing.empty())
                << "the " << side.name << " line lacks " << missing.size() << " of "
                << side.to - side.from + 1 << " pixels, the first at " << missing.front();
        }
    }
}

}  // namespace
}  // namespace uitest
