// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include <QAccessible>

using namespace kvarnel;

namespace {

// What a screen reader reads for a control: its name and its description.
QString Read(QWidget *widget, QAccessible::Text what = QAccessible::Name)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(what) : QStringLiteral("<no accessible interface>");
}

struct Named {
    const char *control;
    const char16_t *name;
};

const Named kNames[] = {
    { "Edit1", u"Объём, литр" },
    { "Edit2", u"Градус, °С" },
    { "Edit3", u"Сахар, кг." },
    { "Edit4", u"Объём, литр" },
    { "Edit5", u"Градус, °С" },
    { "Edit6", u"Треб.градус, °С" },
    { "Edit7", u"Жидкасть первая: Объём, литр" },
    { "Edit8", u"Жидкасть первая: Градус, °С" },
    { "Edit9", u"Жидкость вторая: Объём, литр" },
    { "Edit10", u"Жидкость вторая: Градус, °С" },
    { "Label3", u"0" }, // a result is read as what it shows
    { "Label4", u"0" },
    { "Label7", u"0" },
    { "Label13", u"0" },
    { "Label14", u"0" },
    { "Label30", u"0" },
    { "Image1", u"Натюрморт: бутыль самогона, рюмка, хлеб, сало и лук" },
    { "Button1", u"Расcчитать с АС" },
    { "Button3", u"Расcчитать с СС" },
    { "Button4", u"Расcчитать ВОДУ" },
    { "Button5", u"Расcчитать" },
    { "Button2", u"ВЫХОД" },
    { "BitBtn1", u"Таблица выхода,цена потребления." },
};

using Accessibility = WindowTest;

TEST_F(Accessibility, NamesEveryFieldResultAndButton)
{
    for (const Named &named : kNames) {
        auto *widget = form->findChild<QWidget *>(QString::fromLatin1(named.control));
        ASSERT_NE(widget, nullptr) << named.control;
        EXPECT_EQ(Read(widget), QString::fromStdU16String(named.name)) << named.control;
    }
}

TEST_F(Accessibility, EveryTabStopHasAName)
{
    for (QWidget *widget : form->findChildren<QWidget *>()) {
        if (widget->focusPolicy() & Qt::TabFocus)
            EXPECT_FALSE(Read(widget).isEmpty()) << widget->objectName().toStdString();
    }
}

// What labels a control, as a screen reader finds it: its own label, then
// the panel it is in.
QStringList LabelsOf(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QStringList labels;
    for (const auto &[label, relation] : accessible->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    return labels;
}

TEST_F(Accessibility, AResultIsReadAsWhatItShowsLabelledByItsHeading)
{
    const struct {
        TLabel *result;
        const char16_t *heading;
    } results[] = {
        { form->Label3, u"Абс. спирт:" },
        { form->Label4, u"Головы с АС:" },
        { form->Label7, u"Головы с СС:" },
        { form->Label13, u"Надо добавить:" },
        { form->Label14, u"Новый объем:" },
        { form->Label30, u"Градус в смеси:" },
    };
    for (const auto &r : results) {
        const QStringList labels = LabelsOf(r.result);
        EXPECT_EQ(labels.value(0), QString::fromStdU16String(r.heading))
            << r.result->objectName().toStdString() << ": "
            << labels.join(QStringLiteral(" | ")).toStdString();
    }
    type(form->Edit1, QStringLiteral("10"));
    type(form->Edit2, QStringLiteral("40"));
    click(form->Button1);
    ASSERT_NE(form->Label3->text(), QStringLiteral("0"));
    EXPECT_EQ(Read(form->Label3), form->Label3->text());
    EXPECT_EQ(Read(form->Label4), form->Label4->text());
}

TEST_F(Accessibility, TheWindowIsAFrameNamedByItsCaptionAndThePictureAnImage)
{
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), form->windowTitle());
    EXPECT_FALSE(form->windowTitle().isEmpty());
    QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(form->Image1);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
}

TEST_F(Accessibility, NamingChangesNoVisibleText)
{
    EXPECT_EQ(form->Label3->text(), QStringLiteral("0"));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("0"));
    EXPECT_TRUE(form->Edit1->toolTip().isEmpty());
    EXPECT_TRUE(form->Label3->toolTip().isEmpty());
}

} // namespace
