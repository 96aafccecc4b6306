#include "app/qt/AccessibleNames.h"

#include "app/qt/TForm1.h"

namespace {

// The degree mark is drawn as a "С" with a small "о" above it; read out,
// it is the degree sign before the "С".
QString DegreeUnit(const QLabel &letter)
{
    return QStringLiteral("°") + letter.text();
}

void NameField(
    TEdit *field, const QLabel &label, const QString &unit, const QLabel *liquid = nullptr)
{
    QString name = label.text() + QStringLiteral(", ") + unit;
    // The blend panel holds two liquids with the same labels: the liquid's
    // heading tells them apart.
    if (liquid)
        name = liquid->text() + u' ' + name;
    field->setAccessibleName(name);
}

} // namespace

void NameControlsForScreenReaders(TForm1 &form)
{
    NameField(form.Edit1, *form.Label1, form.Label16->text());
    NameField(form.Edit2, *form.Label2, DegreeUnit(*form.Label17));
    NameField(form.Edit3, *form.Label5, form.Label6->text());
    NameField(form.Edit4, *form.Label8, form.Label15->text());
    NameField(form.Edit5, *form.Label9, DegreeUnit(*form.Label19));
    NameField(form.Edit6, *form.Label10, DegreeUnit(*form.Label21));
    NameField(form.Edit7, *form.Label24, form.Label34->text(), form.Label23);
    NameField(form.Edit8, *form.Label25, DegreeUnit(*form.Label36), form.Label23);
    NameField(form.Edit9, *form.Label27, form.Label35->text(), form.Label26);
    NameField(form.Edit10, *form.Label28, DegreeUnit(*form.Label37), form.Label26);

    form.Label3->describeAsResultOf(*form.Label31);
    form.Label4->describeAsResultOf(*form.Label32);
    form.Label7->describeAsResultOf(*form.Label33);
    form.Label13->describeAsResultOf(*form.Label11);
    form.Label14->describeAsResultOf(*form.Label12);
    form.Label30->describeAsResultOf(*form.Label29);

    for (QAbstractButton *button : form.findChildren<QAbstractButton *>())
        button->setAccessibleName(button->text());
}
