// The establishment editor in Incluir, shown offscreen and active so that
// focus moves reach the exit and entry handlers of its fields, with the
// reference rows of the load tests (municipalities, a bank and its agency,
// the provider type of a philanthropic hospital).
#pragma once

#include "CargaFixture.h"

#include <QString>

class QLineEdit;
class QWidget;

class CamposTest : public CargaTest {
protected:
    void SetUp() override;

    // Brings the pages that hold the control to the front.
    void Mostra(QWidget *controle);
    // The focus moves onto the control as a Tab would bring it there.
    void Foca(QWidget *controle);
    // The user leaves `de` for `para` (both brought to the front).
    void Sai(QWidget *de, QWidget *para);
    bool FocoEm(const QWidget *controle) const;
    QWidget *Foco() const;
    // Texts of the messages shown since the last call, then forgotten.
    QStringList Mensagens();
    // The fixture establishment of its own type only (a general hospital),
    // written and opened in Alterar: a form the pre-save checks pass. Its
    // key.
    QString AbreValido();
};

inline const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
