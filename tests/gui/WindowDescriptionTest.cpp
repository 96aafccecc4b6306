#include "WindowFixture.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace {

// Every control of the window as the window description gives it:
// name, class, parent, left, top, width, height, caption, font pixel
// height, bold, colour (invalid: the window-text colour). A label sizes
// itself to its text, so for a label only the place is given.
struct Control {
    const char *name;
    const char *kind;
    const char *parent;
    QRect geometry;
    const char16_t *caption;
    int pixelSize;
    bool bold;
    QColor colour;
};

const Control kControls[] = {
    { "GroupBox1", "TGroupBox", "Form1", { 8, 16, 369, 257 }, u"Отбор голов с АС и СС", 11, false,
        QColor() },
    { "GroupBox2", "TGroupBox", "Form1", { 384, 16, 241, 257 },
        u"Расчёт к-во воды добавляемый  в спирт.", 11, false, QColor() },
    { "Button2", "TButton", "Form1", { 328, 504, 281, 28 }, u"ВЫХОД", 11, true, QColor() },
    { "GroupBox3", "TGroupBox", "Form1", { 8, 280, 369, 211 },
        u"Расчет гр-са. в смеси двух жидкостей", 11, false, QColor() },
    { "BitBtn1", "TBitBtn", "Form1", { 24, 503, 281, 29 }, u"Таблица выхода,цена потребления.", 11,
        true, QColor(0, 128, 0) },
    { "Image1", "TImage", "Form1", { 384, 281, 233, 208 }, nullptr, 11, false, QColor() },
    { "Label1", "TLabel", "GroupBox1", { 16, 40, 0, 0 }, u"Объём", 11, false, QColor() },
    { "Edit1", "TEdit", "GroupBox1", { 72, 32, 73, 21 }, u"0", 11, false, QColor() },
    { "Label16", "TLabel", "GroupBox1", { 152, 40, 0, 0 }, u"литр", 11, false, QColor() },
    { "Label2", "TLabel", "GroupBox1", { 16, 88, 0, 0 }, u"Градус", 11, false, QColor() },
    { "Edit2", "TEdit", "GroupBox1", { 72, 80, 73, 21 }, u"0", 11, false, QColor() },
    { "Label17", "TLabel", "GroupBox1", { 152, 88, 0, 0 }, u"С", 11, false, QColor() },
    { "Label18", "TLabel", "GroupBox1", { 160, 80, 0, 0 }, u"о", 11, false, QColor() },
    { "Label5", "TLabel", "GroupBox1", { 16, 136, 0, 0 }, u"Сахар", 11, false, QColor() },
    { "Edit3", "TEdit", "GroupBox1", { 73, 128, 72, 21 }, u"0", 11, false, QColor() },
    { "Label6", "TLabel", "GroupBox1", { 154, 136, 0, 0 }, u"кг.", 11, false, QColor() },
    { "Label31", "TLabel", "GroupBox1", { 200, 56, 0, 0 }, u"Абс. спирт:", 13, true, QColor() },
    { "Label3", "TLabel", "GroupBox1", { 296, 58, 0, 0 }, u"0", 13, true, QColor(255, 0, 0) },
    { "Label32", "TLabel", "GroupBox1", { 200, 104, 0, 0 }, u"Головы с АС:", 13, true, QColor() },
    { "Label4", "TLabel", "GroupBox1", { 298, 104, 0, 0 }, u"0", 13, true, QColor(0, 128, 0) },
    { "Label33", "TLabel", "GroupBox1", { 200, 152, 0, 0 }, u"Головы с СС:", 13, true, QColor() },
    { "Label7", "TLabel", "GroupBox1", { 300, 153, 0, 0 }, u"0", 13, true, QColor(0, 0, 255) },
    { "Button1", "TButton", "GroupBox1", { 24, 208, 137, 25 }, u"Расcчитать с АС", 11, false,
        QColor() },
    { "Button3", "TButton", "GroupBox1", { 184, 208, 137, 25 }, u"Расcчитать с СС", 11, false,
        QColor() },
    { "Label8", "TLabel", "GroupBox2", { 16, 40, 0, 0 }, u"Объём", 11, false, QColor() },
    { "Edit4", "TEdit", "GroupBox2", { 88, 32, 73, 21 }, u"0", 11, false, QColor() },
    { "Label15", "TLabel", "GroupBox2", { 168, 40, 0, 0 }, u"литр", 11, false, QColor() },
    { "Label9", "TLabel", "GroupBox2", { 16, 80, 0, 0 }, u"Градус", 11, false, QColor() },
    { "Edit5", "TEdit", "GroupBox2", { 88, 72, 73, 21 }, u"0", 11, false, QColor() },
    { "Label19", "TLabel", "GroupBox2", { 168, 80, 0, 0 }, u"С", 11, false, QColor() },
    { "Label20", "TLabel", "GroupBox2", { 176, 72, 0, 0 }, u"о", 11, false, QColor() },
    { "Label10", "TLabel", "GroupBox2", { 16, 120, 0, 0 }, u"Треб.градус", 11, false, QColor() },
    { "Edit6", "TEdit", "GroupBox2", { 88, 112, 73, 21 }, u"0", 11, false, QColor() },
    { "Label21", "TLabel", "GroupBox2", { 168, 120, 0, 0 }, u"С", 11, false, QColor() },
    { "Label22", "TLabel", "GroupBox2", { 176, 112, 0, 0 }, u"о", 11, false, QColor() },
    { "Label11", "TLabel", "GroupBox2", { 16, 152, 0, 0 }, u"Надо добавить:", 13, true, QColor() },
    { "Label13", "TLabel", "GroupBox2", { 144, 152, 0, 0 }, u"0", 13, true, QColor(255, 0, 0) },
    { "Label12", "TLabel", "GroupBox2", { 16, 192, 0, 0 }, u"Новый объем:", 13, true, QColor() },
    { "Label14", "TLabel", "GroupBox2", { 144, 192, 0, 0 }, u"0", 13, true, QColor(255, 0, 0) },
    { "Button4", "TButton", "GroupBox2", { 48, 224, 153, 25 }, u"Расcчитать ВОДУ", 11, false,
        QColor() },
    { "Label23", "TLabel", "GroupBox3", { 8, 24, 0, 0 }, u"Жидкасть первая:", 11, true,
        QColor(0, 0, 255) },
    { "Label24", "TLabel", "GroupBox3", { 16, 56, 0, 0 }, u"Объём", 11, false, QColor(0, 0, 255) },
    { "Edit7", "TEdit", "GroupBox3", { 80, 48, 73, 21 }, u"0", 11, false, QColor() },
    { "Label34", "TLabel", "GroupBox3", { 160, 56, 0, 0 }, u"литр", 11, false, QColor() },
    { "Label25", "TLabel", "GroupBox3", { 16, 88, 0, 0 }, u"Градус", 11, false, QColor(0, 0, 255) },
    { "Edit8", "TEdit", "GroupBox3", { 80, 80, 73, 21 }, u"0", 11, false, QColor() },
    { "Label36", "TLabel", "GroupBox3", { 160, 88, 0, 0 }, u"С", 11, false, QColor() },
    { "Label38", "TLabel", "GroupBox3", { 168, 80, 0, 0 }, u"o", 11, false, QColor() },
    { "Label26", "TLabel", "GroupBox3", { 232, 24, 0, 0 }, u"Жидкость вторая:", 11, true,
        QColor(0, 0, 128) },
    { "Label27", "TLabel", "GroupBox3", { 200, 56, 0, 0 }, u"Объём", 11, false, QColor(0, 0, 128) },
    { "Edit9", "TEdit", "GroupBox3", { 256, 48, 73, 21 }, u"0", 11, false, QColor() },
    { "Label35", "TLabel", "GroupBox3", { 336, 56, 0, 0 }, u"литр", 11, false, QColor() },
    { "Label28", "TLabel", "GroupBox3", { 200, 88, 0, 0 }, u"Градус", 11, false,
        QColor(0, 0, 128) },
    { "Edit10", "TEdit", "GroupBox3", { 256, 80, 73, 21 }, u"0", 11, false, QColor() },
    { "Label37", "TLabel", "GroupBox3", { 336, 88, 0, 0 }, u"С", 11, false, QColor() },
    { "Label39", "TLabel", "GroupBox3", { 344, 80, 0, 0 }, u"o", 11, false, QColor() },
    { "Label29", "TLabel", "GroupBox3", { 72, 128, 0, 0 }, u"Градус в смеси:", 13, true, QColor() },
    { "Label30", "TLabel", "GroupBox3", { 200, 128, 0, 0 }, u"0", 13, true, QColor(255, 0, 0) },
    { "Button5", "TButton", "GroupBox3", { 128, 168, 129, 25 }, u"Расcчитать", 11, false,
        QColor() },
};

QString CaptionOf(QWidget *widget)
{
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        return box->title();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    return {};
}

class WindowDescription : public WindowTest { };

TEST_F(WindowDescription, HoldsEveryControlAsDescribed)
{
    int count = 0;
    for (const Control &c : kControls) {
        SCOPED_TRACE(c.name);
        auto *widget = form->findChild<QWidget *>(QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr);
        ++count;
        // Each class of the description has a class of the same name.
        EXPECT_STREQ(widget->metaObject()->className(), c.kind);
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(c.parent));
        EXPECT_EQ(widget->pos(), c.geometry.topLeft());
        if (qobject_cast<QLabel *>(widget)) {
            // A label sizes itself to its text in its own font.
            const QFontMetrics metrics(widget->font());
            EXPECT_EQ(widget->size(),
                QSize(metrics.horizontalAdvance(CaptionOf(widget)), metrics.height()));
        } else {
            EXPECT_EQ(widget->size(), c.geometry.size());
        }
        if (c.caption) {
            EXPECT_EQ(CaptionOf(widget), QString::fromStdU16String(c.caption));
        }
        EXPECT_EQ(widget->font().pixelSize(), c.pixelSize);
        EXPECT_EQ(widget->font().bold(), c.bold);
        const QPalette::ColorRole role
            = qobject_cast<QAbstractButton *>(widget) ? QPalette::ButtonText : QPalette::WindowText;
        const QColor expected = c.colour.isValid() ? c.colour : form->palette().color(role);
        EXPECT_EQ(widget->palette().color(QPalette::Active, role), expected);
        EXPECT_EQ(widget->palette().color(QPalette::Inactive, role), expected);
    }
    EXPECT_EQ(count, 59);
    // Nothing but the described controls lives in the window.
    int described = 0;
    for (QWidget *child : form->findChildren<QWidget *>()) {
        if (qobject_cast<TLabel *>(child) || qobject_cast<TEdit *>(child)
            || qobject_cast<QAbstractButton *>(child) || qobject_cast<QGroupBox *>(child)
            || qobject_cast<TImage *>(child))
            ++described;
    }
    EXPECT_EQ(described, 59);
}

TEST_F(WindowDescription, UsesTheWindowFontWithCyrillicAtThirteenPixels)
{
    const QFont font = form->font();
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_FALSE(font.bold());
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans Condensed"));
    EXPECT_EQ(QFontMetrics(font).height(), 13);
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(u'Ж')));
}

TEST_F(WindowDescription, CalculateButtonsSpellTheirFourthLetterInLatin)
{
    for (QAbstractButton *button : { static_cast<QAbstractButton *>(form->Button1),
             static_cast<QAbstractButton *>(form->Button3),
             static_cast<QAbstractButton *>(form->Button4),
             static_cast<QAbstractButton *>(form->Button5) }) {
        const QString caption = button->text();
        ASSERT_GE(caption.size(), 10);
        EXPECT_EQ(caption.at(2).unicode(), 0x0441) << caption.toStdString(); // Cyrillic с
        EXPECT_EQ(caption.at(3).unicode(), 0x0063) << caption.toStdString(); // Latin c
    }
}

TEST_F(WindowDescription, DegreeMarksUseTheCyrillicOAboveAndTheLatinOBelow)
{
    for (TLabel *label : { form->Label18, form->Label20, form->Label22 })
        EXPECT_EQ(label->text(), QString(QChar(0x043E)));
    for (TLabel *label : { form->Label38, form->Label39 })
        EXPECT_EQ(label->text(), QString(QChar(0x006F)));
    for (TLabel *label :
        { form->Label17, form->Label19, form->Label21, form->Label36, form->Label37 })
        EXPECT_EQ(label->text(), QString(QChar(0x0421)));
    // The o stands 8 pixels right of and 8 above its С.
    EXPECT_EQ(form->Label18->pos() - form->Label17->pos(), QPoint(8, -8));
    EXPECT_EQ(form->Label39->pos() - form->Label37->pos(), QPoint(8, -8));
}

TEST_F(WindowDescription, NoHeadingRunsIntoItsResult)
{
    const std::pair<TLabel *, TLabel *> pairs[] = {
        { form->Label31, form->Label3 },
        { form->Label32, form->Label4 },
        { form->Label33, form->Label7 },
        { form->Label11, form->Label13 },
        { form->Label12, form->Label14 },
        { form->Label29, form->Label30 },
    };
    for (const auto &[heading, result] : pairs)
        EXPECT_LT(heading->geometry().right(), result->geometry().left())
            << heading->objectName().toStdString();
    // No caption is cut by its control or panel.
    for (QAbstractButton *button : form->findChildren<QAbstractButton *>())
        EXPECT_LE(
            QFontMetrics(button->font()).horizontalAdvance(button->text()) + 8, button->width())
            << button->objectName().toStdString();
    for (TGroupBox *panel : form->findChildren<TGroupBox *>())
        EXPECT_LE(panel->captionRect().right(), panel->width() - 1)
            << panel->objectName().toStdString();
}

TEST_F(WindowDescription, TheMainWindowIsLaidOutInPixels)
{
    EXPECT_EQ(form->size(), QSize(632, 541));
    EXPECT_EQ(form->minimumSize(), QSize(632, 541));
    EXPECT_EQ(form->maximumSize(), QSize(632, 541));
    EXPECT_EQ(form->windowTitle(), QString(54, u' ') + QString::fromUtf8("Кварнел 1.0.(2015)"));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
    const QList<QSize> sizes = form->windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(48, 48)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_EQ(QApplication::windowIcon().availableSizes(), QList<QSize> { QSize(32, 32) });
}

} // namespace
