// The message-box pictures of the window under an icon theme a desktop chose:
// the theme's own pictures where it has them, the style's built-in ones where
// it has not. (With no theme the built-in pictures: DesignTest.)

#include <QColor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QTemporaryDir>

#include "WindowFixture.h"

namespace uitest {
namespace {

struct Picture {
    const char* image;     // the control
    const char* iconName;  // its name in an icon theme
    QStyle::StandardPixmap standard;
    QColor colour;  // of the test theme's picture
};

const Picture kPictures[] = {
    {"imgButton(0)", "dialog-information", QStyle::SP_MessageBoxInformation, Qt::blue},
    {"imgButton(1)", "dialog-warning", QStyle::SP_MessageBoxWarning, Qt::yellow},
    {"imgButton(2)", "dialog-question", QStyle::SP_MessageBoxQuestion, Qt::green},
    {"imgButton(3)", "dialog-error", QStyle::SP_MessageBoxCritical, Qt::red},
};

QImage plain(const QColor& colour) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QImage comparable(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

struct ThemeCase {
    const char* name;
    bool hasDialogPictures;
};
void PrintTo(const ThemeCase& c, std::ostream* os) { *os << c.name; }

class IconThemeTest : public ::testing::TestWithParam<ThemeCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_themes.isValid());
        m_searchPaths = QIcon::themeSearchPaths();
        m_themeName = QIcon::themeName();
        const QString theme = QString::fromLatin1(GetParam().name);
        const QString folder = m_themes.filePath(theme + QStringLiteral("/32x32/status"));
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile index(m_themes.filePath(theme + QStringLiteral("/index.theme")));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(
            "[Icon Theme]\nName=Test\nDirectories=32x32/status\n\n"
            "[32x32/status]\nSize=32\nType=Fixed\nContext=Status\n");
        index.close();
        // A picture the theme does hold, so that it is not empty either way.
        ASSERT_TRUE(plain(Qt::black).save(folder + QStringLiteral("/document-open.png")));
        if (GetParam().hasDialogPictures) {
            for (const Picture& p : kPictures)
                ASSERT_TRUE(plain(p.colour).save(folder + QLatin1Char('/') +
                                                 QLatin1String(p.iconName) +
                                                 QStringLiteral(".png")));
        }
        QIcon::setThemeSearchPaths(QStringList{m_themes.path()} + m_searchPaths);
        QIcon::setThemeName(theme);

        codegen::InitMsgboxSetting(m_setting);
        m_window = std::make_unique<ui::frmMsgMain>(m_setting, m_fakes.services());
    }
    void TearDown() override {
        m_window.reset();
        QIcon::setThemeName(m_themeName);
        QIcon::setThemeSearchPaths(m_searchPaths);
    }

    QImage shown(const char* image) const {
        auto* label = m_window->findChild<QLabel*>(QString::fromLatin1(image));
        return label ? comparable(label->pixmap().toImage()) : QImage();
    }
    // The style's own picture, as the style gives it under the theme.
    QImage styles(QStyle::StandardPixmap standard) const {
        return comparable(m_window->style()->standardIcon(standard).pixmap(32, 32).toImage());
    }

    QTemporaryDir m_themes;
    QStringList m_searchPaths;
    QString m_themeName;
    fakes::FakeServices m_fakes;
    codegen::MsgboxSetting m_setting;
    std::unique_ptr<ui::frmMsgMain> m_window;
};

TEST_P(IconThemeTest, ImagesAndWindowIconComeFromTheThemeWhereItHasThem) {
    for (const Picture& p : kPictures) {
        SCOPED_TRACE(p.image);
        const QImage expected = GetParam().hasDialogPictures ? plain(p.colour) : styles(p.standard);
        EXPECT_EQ(shown(p.image), expected);
        // Never an empty picture, whichever way it was found.
        EXPECT_NE(shown(p.image), plain(Qt::black));
        EXPECT_FALSE(shown(p.image).isNull());
    }
    const QImage windowIcon = comparable(m_window->windowIcon().pixmap(32, 32).toImage());
    EXPECT_EQ(windowIcon, shown("imgButton(0)"));
}

INSTANTIATE_TEST_SUITE_P(Themes, IconThemeTest,
                         ::testing::Values(ThemeCase{"alertsmith-test-full", true},
                                           ThemeCase{"alertsmith-test-sparse", false}),
                         [](const ::testing::TestParamInfo<ThemeCase>& info) {
                             return info.param.hasDialogPictures
                                        ? std::string("WithDialogPictures")
                                        : std::string("WithoutDialogPictures");
                         });

}  // namespace
}  // namespace uitest
