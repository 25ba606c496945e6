// The options dialog of the text extracts as the main window gets it: on OK
// it leaves the establishment key or the managing municipality the filter
// chose and the "Gestão" choice; on Cancelar nothing.
#include "uDlgOpcoesRl.h"
#include "uEmiteRelatorio.h"
#include "uFabricaJanelas.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

TEST(OpcoesExtratos, OkLeavesTheChosenFiltersForTheRun)
{
    TfrmDlgPadrao::DefineManipuladorMensagem([](int, const QString &) { return mrOk; });
    DefineConsultaSelVar([](QWidget *, int codigo, const QString &) {
        TEscolhaSelVar e;
        e.ok = true;
        e.codigo = codigo == 1001000 ? QStringLiteral("3550300000001") : QStringLiteral("355030");
        e.nome = QStringLiteral("NOME");
        return e;
    });
    RegistraRelatorios();
    const struct {
        int codigo;
        int filtro; // item of the filter list: 0 all, 1 establishment, 2 municipality
        int gestao;
        bool ok;
        QStringList esperado;
    } casos[] = {
        {6000400, 0, 0, true, {QString(), QString(), QStringLiteral("0")}},
        {6000410, 1, 1, true, {QStringLiteral("3550300000001"), QString(), QStringLiteral("1")}},
        {6000500, 2, 2, true, {QString(), QStringLiteral("355030"), QStringLiteral("2")}},
        {6000400, 1, 2, false, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        std::unique_ptr<QWidget> janela(CriaJanelaFuncao(c.codigo, QStringLiteral("TfrmDlgInfoRlOp"), nullptr));
        auto *d = dynamic_cast<TfrmDlgInfoRlOp *>(janela.get());
        ASSERT_NE(d, nullptr);
        d->show();
        d->rdgFiltrosRl->DefineItemIndex(c.filtro);
        if (c.filtro > 0)
            QTest::mouseClick(d->btnPesq, Qt::LeftButton);
        d->rdgFiltrosProf->DefineItemIndex(c.gestao);
        QTest::mouseClick(c.ok ? d->suiBtnGravar : d->suiBtnCancelar, Qt::LeftButton);
        EXPECT_EQ(d->property("OpcoesTxt").toStringList(), c.esperado);
    }
    DefineConsultaSelVar({});
    TfrmDlgPadrao::DefineManipuladorMensagem({});
}
