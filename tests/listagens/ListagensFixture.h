// One small registry base for every listing: two managing municipalities,
// establishments in every export status, professionals with and without
// links and health cards, maintainers, deleted objects and criticisms; and
// the rendering of a listing to the text its golden file keeps.
#pragma once

#include "ConsultasFixture.h"
#include "RelatoriosTeste.h"
#include "uRlListagens.h"

#include <QStringList>

class ListagensTest : public ConsultasTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void Base();
    // Prepares the listing (no preview) and gives its pages as text, the
    // printing moment masked; empty when it printed nothing.
    QString Texto(TfrmRlListagem &form);
    QString Texto(TDefListagem def);
    QStringList simples;
};

using testsupport::Palavras;
using testsupport::SemMomento;
QString Golden(const QString &nome);
void GravaGolden(const QString &nome, const QString &texto);
