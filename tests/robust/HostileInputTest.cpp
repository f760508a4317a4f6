// Hostile input typed or pasted into the real window: huge texts, quotes and
// tabs, awkward help file paths, help context texts no key could type. Each
// case checks what the user gets (the exact copied line, the exact boxes),
// that the program keeps running, and that every field keeps what the user
// left in it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <ostream>

#include "FakeServices.h"
#include "Prompts.h"
#include "QtText.h"
#include "codegen/Declaration.h"
#include "codegen/MsgboxSetting.h"
#include "platform/qt/QtFileSystem.h"
#include "ui/frmMsgMain.h"

namespace {


struct Box {
    QString prompt;
    int style;
    QString title;
};
Box boxOf(const prompts::Box& box) { return {toQ(box.prompt), box.style, toQ(box.title)}; }
const Box kInvalidContext = boxOf(prompts::kInvalidHelpContext);
const Box kMissingFile = boxOf(prompts::kHelpFileMissing);

// A window on fake services, as start-up leaves it, driven by keys.
class Window {
public:
    explicit Window(platform::FileSystem* realFiles = nullptr) {
        codegen::InitMsgboxSetting(setting);
        const platform::Services services{fakes.messageBox,
                                          fakes.clipboard,
                                          fakes.fileDialog,
                                          fakes.help,
                                          realFiles ? *realFiles : fakes.files,
                                          fakes.desktop,
                                          fakes.appInfo};
        window = std::make_unique<ui::frmMsgMain>(setting, services);
        window->ChangePasteSetting();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    template <typename T>
    T* control(const char* name) {
        T* c = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QPlainTextEdit* message() { return control<QPlainTextEdit>("txtSetting(0)"); }
    QLineEdit* field(int index) {
        return control<QLineEdit>(
            QStringLiteral("txtSetting(%1)").arg(index).toLatin1().constData());
    }

    // Tabs into the field (which selects its whole text) and pastes `text` over it.
    void paste(QWidget* field, const QString& text) {
        QApplication::clipboard()->setText(text);
        field->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 5000));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }

    // Fills the four fields in order, the way a user pastes them in.
    void fill(const QString& msg, const QString& title, const QString& helpFile,
              const QString& context) {
        paste(message(), msg);
        paste(field(1), title);
        paste(field(2), helpFile);
        if (!helpFile.isEmpty()) {
            // Leaving the help file field enables the help context field.
            field(1)->setFocus(Qt::TabFocusReason);
            EXPECT_TRUE(QTest::qWaitFor([&] { return field(3)->isEnabled(); }, 5000));
            paste(field(3), context);
        }
    }

    // Alt+C: Copy Code, which then takes the focus.
    void copyCode() { altKey(Qt::Key_C); }
    // Alt+V: View Message Box.
    void viewMessageBox() { altKey(Qt::Key_V); }
    void altKey(Qt::Key key) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : window.get(), key, Qt::AltModifier);
    }

    void expectStillRunning() {
        EXPECT_TRUE(fakes.desktop.endCodes.empty());
        EXPECT_TRUE(window->isVisible());
    }

    void expectBoxes(const std::vector<Box>& boxes) {
        ASSERT_EQ(fakes.messageBox.calls.size(), boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(fakes.messageBox.calls[i].prompt, boxes[i].prompt) << i;
            EXPECT_EQ(fakes.messageBox.calls[i].style, boxes[i].style) << i;
            EXPECT_EQ(fakes.messageBox.calls[i].title.value_or(std::u16string()), boxes[i].title) << i;
        }
    }

    fakes::FakeServices fakes;
    codegen::MsgboxSetting setting;
    std::unique_ptr<ui::frmMsgMain> window;
};

// The message field reads back with CR LF breaks; the editor holds LF.
QString AsEdited(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// --- Texts --------------------------------------------------------------------------------

struct TextCase {
    const char* name;
    QString message;
    QString title;
    QString clipboard;
};

// 100,000 characters: 1,250 lines of prose with quotes, each ended by CR LF.
// Far too long for one statement of the VB editors, it is built up in a
// variable first, the way the code generator writes any such text (its own
// tests and the VB judge check that form); here what counts is that the window
// hands the generator the whole text.
TextCase LongMessage() {
    const QString line =
        QStringLiteral("He said \"stop\" and it did, then \"go\"; ").repeated(3).left(78);
    QString text;
    for (int i = 0; i < 1250; ++i) text += line + QStringLiteral("\r\n");
    codegen::MsgboxSetting s;
    codegen::InitMsgboxSetting(s);
    s.MsgPrompt = text.toStdU16String();
    s.CopyNumber = codegen::kTrue;
    const QString code = QString::fromStdU16String(*codegen::MsgboxDeclaration(s));
    EXPECT_TRUE(code.startsWith(QStringLiteral("Dim MsgboxPrompt\r\nMsgboxPrompt = \"He said \"\"stop")));
    EXPECT_TRUE(code.endsWith(QStringLiteral("\r\nmsgbox MsgboxPrompt, 0,\"\"")));
    return {"long_message", text, QString(), code};
}

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class HostileText : public ::testing::TestWithParam<TextCase> {};

TEST_P(HostileText, CopiesExactlyAndKeepsTheFields) {
    const TextCase& c = GetParam();
    Window w;
    w.fill(c.message, c.title, QString(), QString());
    w.copyCode();
    w.expectStillRunning();
    w.expectBoxes({});
    ASSERT_TRUE(w.fakes.clipboard.current().has_value());
    EXPECT_EQ(*w.fakes.clipboard.current(), c.clipboard);
    EXPECT_EQ(w.message()->toPlainText(), AsEdited(c.message));
    EXPECT_EQ(w.field(1)->text(), c.title);

    // The preview shows the very text, line breaks as CR LF.
    w.viewMessageBox();
    w.expectStillRunning();
    w.expectBoxes({{c.message, 0, c.title}});
    EXPECT_EQ(w.message()->toPlainText(), AsEdited(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Robust, HostileText,
    ::testing::Values(
        LongMessage(),
        TextCase{"title_quotes_tabs", QStringLiteral("Go?"),
                 QStringLiteral("\"Quoted\"\tand\ttabbed \"\""),
                 QStringLiteral("msgbox \"Go?\", 0,\"\"\"Quoted\"\"\tand\ttabbed \"\"\"\"\"")},
        TextCase{"message_of_quotes_and_breaks", QStringLiteral("\"\r\n\"\"\r\n\r\n"),
                 QStringLiteral("\t"),
                 QStringLiteral(
                     "msgbox \"\"\"\" & chr(13) & \"\"\"\"\"\" & chr(13) & chr(13), 0,\"\t\"")},
        TextCase{"outside_the_basic_plane",
                 QStringLiteral("\U0001F600 caf\u00e9 \u202Eright-to-left"),
                 QStringLiteral("\U0001D11E"),
                 QStringLiteral(
                     "msgbox \"\U0001F600 caf\u00e9 \u202Eright-to-left\", 0,\"\U0001D11E\"")},
        TextCase{"nul_and_lone_surrogate",
                 QStringLiteral("a") + QChar(0) + QStringLiteral("b") + QChar(0xD800),
                 QStringLiteral("t") + QChar(0),
                 // No literal holds them: items of their own.
                 QStringLiteral("msgbox \"a\" & chr(0) & \"b\" & ChrW(&HD800), 0,\"t\" & chr(0)")},
        TextCase{"code_lookalikes_stay_text", QStringLiteral("\" & chr(10) & \""),
                 QStringLiteral("), 0, \"x"),
                 QStringLiteral("msgbox \"\"\" & chr(10) & \"\"\", 0,\"), 0, \"\"x\"")}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Help files (no file system of their own) ----------------------------------------------

struct HelpFileCase {
    const char* name;
    QString path;
    bool exists;
    std::vector<int> answers;  // to the boxes, in order
    std::vector<Box> boxes;
    std::optional<QString> clipboard;
    QWidget* (*focusAfter)(Window&);
};

QWidget* HelpFileField(Window& w) { return w.field(2); }
// Alt+C runs Copy Code, then the focus moves to the button.
QWidget* CopyButton(Window& w) { return w.control<QWidget>("cmdPaste"); }

void PrintTo(const HelpFileCase& c, std::ostream* os) { *os << c.name; }

class HostileHelpFile : public ::testing::TestWithParam<HelpFileCase> {};

TEST_P(HostileHelpFile, CopiesTheNameAsTyped) {
    const HelpFileCase& c = GetParam();
    Window w;
    if (c.exists) {
        const QString name = c.path.mid(c.path.lastIndexOf(QLatin1Char('/')) + 1);
        w.fakes.files.addFile(c.path.toStdU16String(), name.toStdU16String());
    }
    w.fakes.messageBox.answers.assign(c.answers.begin(), c.answers.end());
    w.fill(QStringLiteral("Hi"), QString(), c.path, QStringLiteral("5"));
    w.copyCode();
    w.expectStillRunning();
    w.expectBoxes(c.boxes);
    EXPECT_EQ(w.fakes.clipboard.current(), c.clipboard);
    EXPECT_EQ(w.field(2)->text(), c.path);
    EXPECT_EQ(w.field(3)->text(), QStringLiteral("5"));
    EXPECT_EQ(w.message()->toPlainText(), QStringLiteral("Hi"));
    EXPECT_EQ(QApplication::focusWidget(), c.focusAfter(w));
}

INSTANTIATE_TEST_SUITE_P(
    Robust, HostileHelpFile,
    ::testing::Values(
        HelpFileCase{
            "quotes",
            QStringLiteral("/srv/help/the \"big\" one.hlp"),
            true,
            {},
            {},
            QStringLiteral("msgbox \"Hi\", 0,\"\",\"/srv/help/the \"\"big\"\" one.hlp\",5"),
            CopyButton},
        HelpFileCase{
            "spaces",
            QStringLiteral("/home/ann/My Help Files/app help.hlp"),
            true,
            {},
            {},
            QStringLiteral("msgbox \"Hi\", 0,\"\",\"/home/ann/My Help Files/app help.hlp\",5"),
            CopyButton},
        HelpFileCase{
            "non_ascii",
            QStringLiteral("/home/j\u00fcrgen/\u00dcbersicht/\u65e5\u672c.hlp"),
            true,
            {},
            {},
            QStringLiteral(
                "msgbox \"Hi\", 0,\"\",\"/home/j\u00fcrgen/\u00dcbersicht/\u65e5\u672c.hlp\",5"),
            CopyButton},
        // Pasted with the line break a terminal copy brings: no such file, and
        // the copied code still stays on one line.
        HelpFileCase{"pasted_line_break",
                     QStringLiteral("/srv/help/app.hlp\n"),
                     false,
                     {platform::vbNo},
                     {kMissingFile},
                     QStringLiteral("msgbox \"Hi\", 0,\"\",\"/srv/help/app.hlp\" & chr(13),5"),
                     CopyButton},
        HelpFileCase{"missing_answered_no",
                     QStringLiteral("/nowhere/\"gone\".hlp"),
                     false,
                     {platform::vbNo},
                     {kMissingFile},
                     QStringLiteral("msgbox \"Hi\", 0,\"\",\"/nowhere/\"\"gone\"\".hlp\",5"),
                     CopyButton},
        HelpFileCase{"missing_answered_yes",
                     QStringLiteral("/nowhere/gone.hlp"),
                     false,
                     {platform::vbYes},
                     {kMissingFile},
                     std::nullopt,
                     HelpFileField}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Help files on the real file system ----------------------------------------------------

// A temporary folder holding a help file, a folder, and a help file inside a
// folder nobody may read.
class RealFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("docs.hlp")));
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("locked")));
        for (const QString& f :
             {root + QStringLiteral("/app.hlp"), root + QStringLiteral("/locked/app.hlp")}) {
            QFile file(f);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("help");
        }
        ASSERT_TRUE(
            QFile::setPermissions(root + QStringLiteral("/locked"), QFileDevice::Permissions()));
    }
    void TearDown() override {
        QFile::setPermissions(root + QStringLiteral("/locked"), QFileDevice::ReadOwner |
                                                                    QFileDevice::WriteOwner |
                                                                    QFileDevice::ExeOwner);
    }

    // Copy Code with `path` as the help file, the missing-file question answered No.
    void copyWith(const QString& path, bool expectMissing) {
        Window w(&files);
        w.fakes.messageBox.answers = {platform::vbNo};
        w.fill(QStringLiteral("Hi"), QString(), path, QStringLiteral("3"));
        w.copyCode();
        w.expectStillRunning();
        if (expectMissing)
            w.expectBoxes({kMissingFile});
        else
            w.expectBoxes({});
        QString literal = path;
        literal.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        EXPECT_EQ(w.fakes.clipboard.current(),
                  QStringLiteral("msgbox \"Hi\", 0,\"\",\"") + literal + QStringLiteral("\",3"));
        EXPECT_EQ(w.field(2)->text(), path);
        EXPECT_EQ(w.field(3)->text(), QStringLiteral("3"));
    }

    QTemporaryDir dir;
    QString root;
    platform::QtFileSystem files;
};

TEST_F(RealFiles, AnExistingFileIsFoundSilently) {
    copyWith(root + QStringLiteral("/app.hlp"), false);
}

TEST_F(RealFiles, AFolderIsNotAHelpFile) { copyWith(root + QStringLiteral("/docs.hlp"), true); }

TEST_F(RealFiles, AWildcardIsNotAHelpFile) { copyWith(root + QStringLiteral("/*.hlp"), true); }

TEST_F(RealFiles, AFileUnderAnUnreadableFolder) {
    // Whether this process can reach the file decides: root reads any folder.
    const bool reachable = QFile::exists(root + QStringLiteral("/locked/app.hlp"));
    copyWith(root + QStringLiteral("/locked/app.hlp"), !reachable);
}

// --- Help context texts only a paste can bring ---------------------------------------------

struct ContextCase {
    const char* name;
    QString text;
    std::optional<std::int32_t> value;  // empty: refused
};

void PrintTo(const ContextCase& c, std::ostream* os) { *os << c.name; }

class HostileContext : public ::testing::TestWithParam<ContextCase> {};

const QString kHelpFile = QStringLiteral("/srv/help/app.hlp");

// Copy Code straight from the field: the commands' own check.
TEST_P(HostileContext, CopyCodeChecksIt) {
    const ContextCase& c = GetParam();
    Window w;
    w.fakes.files.addFile(kHelpFile.toStdU16String(), u"app.hlp");
    w.fill(QStringLiteral("Hi"), QString(), kHelpFile, c.text);
    w.copyCode();
    w.expectStillRunning();
    w.expectBoxes(c.value ? std::vector<Box>{} : std::vector<Box>{kInvalidContext});
    // A refused text leaves the last accepted value, here the starting 0.
    EXPECT_EQ(
        w.fakes.clipboard.current(),
        QStringLiteral("msgbox \"Hi\", 0,\"\",\"/srv/help/app.hlp\",%1").arg(c.value.value_or(0)));
    EXPECT_EQ(w.field(3)->text(), c.text);
    // Copy Code, then the focus to its button; a refused context keeps it in the field.
    EXPECT_EQ(QApplication::focusWidget(),
              c.value ? w.control<QWidget>("cmdPaste") : static_cast<QWidget*>(w.field(3)));
}

// Leaving the field: its LostFocus check reads the text the same way.
TEST_P(HostileContext, LeavingTheFieldChecksItTheSameWay) {
    const ContextCase& c = GetParam();
    Window w;
    w.fill(QStringLiteral("Hi"), QString(), kHelpFile, c.text);
    w.message()->setFocus(Qt::TabFocusReason);
    w.expectStillRunning();
    if (c.value) {
        w.expectBoxes({});
        EXPECT_EQ(w.setting.MsgHelpContext, *c.value);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.message()->hasFocus(); }, 5000));
    } else {
        w.expectBoxes({kInvalidContext});
        EXPECT_EQ(w.setting.MsgHelpContext, 0);  // as it was
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.field(3)->hasFocus(); }, 5000));
    }
    EXPECT_EQ(w.field(3)->text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Robust, HostileContext,
    ::testing::Values(ContextCase{"twenty_nines", QStringLiteral("99999999999999999999"),
                                  std::nullopt},
                      ContextCase{"minus_one", QStringLiteral("-1"), std::nullopt},
                      ContextCase{"exponent", QStringLiteral("1e3"), 1000},
                      ContextCase{"leading_blank", QStringLiteral(" 7"), 7},
                      ContextCase{"plus_sign", QStringLiteral("+3"), 3},
                      ContextCase{"hex", QStringLiteral("&H10"), 16},
                      ContextCase{"just_above", QStringLiteral("32767.5"), std::nullopt},
                      ContextCase{"half_to_even", QStringLiteral("2.5"), 2},
                      ContextCase{"trailing_text", QStringLiteral("12abc"), 12}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
