// The history look-up dialog after two closings (201509 and 201510) of the
// fixture establishment: which competences it accepts, the search by a part
// of the fantasy name, the choice that a new competence clears, and the
// load of the chosen establishment from the history, after which the query
// module reads the registry again, also when the load found nothing.
#include "HistoricoFixture.h"

#include "uDlgPadrao.h"
#include "uDlgSelVarH.h"
#include "uQueryModel.h"
#include "uSkin.h"

#include <QApplication>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// The folder's other tests need no windows: the application of the dialog
// is made, with the skin, for the first test that shows one.
void Aplicacao()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    static int argc = 1;
    static char nome[] = "history_tests";
    static char *argv[] = {nome, nullptr};
    // Never destroyed: the program's end must not take the application down
    // after the other static objects of Qt are gone.
    static QApplication *app = new QApplication(argc, argv);
    ASSERT_TRUE(AplicaSkin(*app));
}

class SelVarHTest : public HistoricoTest {
protected:
    void SetUp() override
    {
        Aplicacao();
        HistoricoTest::SetUp();
        TfrmDlgPadrao::DefineManipuladorMensagem([this](int, const QString &texto) {
            avisos << texto;
            return mrOk;
        });
        dlg = std::make_unique<TfrmDlgSelVarH>();
    }
    void TearDown() override
    {
        dlg.reset();
        TfrmDlgPadrao::DefineManipuladorMensagem({});
        dm->AlternaBaseConsultas(123);
        dm->DefineCompetenciaHistorico(QString());
        HistoricoTest::TearDown();
    }
    // 201509 with the fixture's values, 201510 with another legal name, and
    // the registry changed once more after that.
    void duasCompetencias()
    {
        valida();
        ASSERT_TRUE(fecha()) << log().toStdString();
        passaTempo();
        executa(QStringLiteral("update lprax004 set r_social = 'Prefeitura Nova' where unidade_id = '%1'")
                    .arg(QLatin1String(kUnidade)));
        valida();
        ASSERT_TRUE(fecha()) << log().toStdString();
        executa(QStringLiteral("update lprax004 set r_social = 'Prefeitura Atual' where unidade_id = '%1'")
                    .arg(QLatin1String(kUnidade)));
    }
    QString razaoSocial()
    {
        return cons->BuscaEstabelecimento(QString::fromLatin1(kUnidade)).r_social;
    }
    int linhasGrade() const { return dlg->DBGrid1->model() ? dlg->DBGrid1->model()->rowCount() : 0; }

    std::unique_ptr<TfrmDlgSelVarH> dlg;
    QStringList avisos;
};

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

} // namespace

TEST_F(SelVarHTest, CompetencesItAcceptsBeforeTheCurrentOne)
{
    const QString formato = kAtencao + QStringLiteral("Competência inválida. Formato: MM/AAAA.");
    const struct {
        const char *digitado;
        bool ok;
        QString aviso;
        const char *competencia;
    } casos[] = {
        {"092016", true, QString(), "201609"},
        {"102016", false, kAtencao + QStringLiteral("Competência inválida para consulta."), ""},
        {"112016", false, kAtencao + QStringLiteral("Competência inválida para consulta."), ""},
        {"132016", false, formato, ""},
        {"00201", false, formato, ""},
        {"09201", false, formato, ""},
        {"", false, kAtencao + QStringLiteral("Informe a competência."), ""},
    };
    dlg->PreparaConsultaH(1001000, QStringLiteral("10/2016"));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Consulta histórico de estabelecimentos"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        avisos.clear();
        dm->DefineCompetenciaHistorico(QString());
        dlg->edtCompetencia->setText(QLatin1String(c.digitado));
        EXPECT_EQ(dlg->ValidaCompetenciaH(), c.ok);
        EXPECT_EQ(avisos, c.ok ? QStringList() : QStringList{c.aviso});
        QString definida;
        dm->RetornaCompetenciaHistorico(definida);
        EXPECT_EQ(definida, QLatin1String(c.competencia));
    }
}

TEST_F(SelVarHTest, SearchChoiceAndTheLoadOfAMonth)
{
    duasCompetencias();
    const QString nome = valor(QStringLiteral("select nome_fanta from lprax004 where unidade_id = '%1'")
                                   .arg(QLatin1String(kUnidade)))
                             .trimmed();
    ASSERT_GE(nome.size(), 6);
    dlg->PreparaConsultaH(1001000, QStringLiteral("11/2015"));

    // The current competence itself is not history yet.
    dlg->edtCompetencia->setText(QStringLiteral("112015"));
    dlg->btnPesquisar->click();
    EXPECT_EQ(avisos, QStringList{kAtencao + QStringLiteral("Competência inválida para consulta.")});
    EXPECT_EQ(linhasGrade(), 0);

    // A piece from the middle of the name finds it.
    avisos.clear();
    dlg->edtCompetencia->setText(QStringLiteral("092015"));
    dlg->tbCtrlPesquisa->setCurrentIndex(0);
    dlg->edtPesquisa->setText(nome.mid(3, 4));
    dlg->btnPesquisar->click();
    EXPECT_EQ(avisos, QStringList());
    ASSERT_EQ(linhasGrade(), 1);
    EXPECT_EQ(dlg->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("VOLK"));
    EXPECT_TRUE(dlg->edtPesquisa->text().isEmpty());

    // A text that is in no name.
    dlg->edtPesquisa->setText(QStringLiteral("XYZXYZ"));
    dlg->btnPesquisar->click();
    EXPECT_EQ(avisos, QStringList{kAtencao + QStringLiteral("Não existe histórico de Estabelecimento para a "
                                                            "competência e filtro de estabecimento informados.")});

    // Chosen, then the competence changed: the choice is gone.
    avisos.clear();
    dlg->btnPesquisar->click();
    ASSERT_EQ(linhasGrade(), 1);
    dlg->DBGrid1->setCurrentIndex(dlg->DBGrid1->model()->index(0, 0));
    dlg->DBGrid1DblClick();
    EXPECT_EQ(dlg->lblEstabelecimento->text(), QString::fromLatin1(kUnidade).mid(6, 7) + QStringLiteral(" - ") + nome);
    dlg->edtCompetencia->setText(QStringLiteral("102015"));
    EXPECT_TRUE(dlg->lblEstabelecimento->text().isEmpty());
    EXPECT_EQ(linhasGrade(), 0);
    dlg->suiBtnGravar->click();
    EXPECT_EQ(avisos, QStringList{kAtencao + QStringLiteral("Informe o estabelecimento.")});
    EXPECT_EQ(dlg->result(), mrNone);

    // Chosen in 10/2015 and accessed: the dialog closes with OK and the key.
    avisos.clear();
    dlg->btnPesquisar->click();
    dlg->DBGrid1->setCurrentIndex(dlg->DBGrid1->model()->index(0, 0));
    dlg->DBGrid1DblClick();
    dlg->suiBtnGravar->click();
    EXPECT_EQ(dlg->result(), mrOk);
    QString chave;
    dlg->CodigoSelecionadoH(chave);
    EXPECT_EQ(chave, QString::fromLatin1(kUnidade));
    cons->FechaListaSelecao();
    dm->AlternaBaseConsultas(123);

    // Each month's values from the history; the registry's afterwards.
    const struct {
        const char *competencia;
        const char *razao;
    } meses[] = {{"201509", "Prefeitura de Sao Paulo"}, {"201510", "Prefeitura Nova"}};
    for (const auto &m : meses) {
        SCOPED_TRACE(m.competencia);
        dm->DefineCompetenciaHistorico(QLatin1String(m.competencia));
        TEstabelecimento e;
        ASSERT_TRUE(CarregaEstabelecimentoHistorico(chave, e));
        EXPECT_EQ(e.r_social, QString::fromUtf8(m.razao));
        dm->DefineCompetenciaHistorico(QString());
        EXPECT_EQ(razaoSocial(), QStringLiteral("Prefeitura Atual"));
    }
    // Nothing in the history under that key: nothing loaded, and the
    // registry is read again all the same.
    dm->DefineCompetenciaHistorico(QStringLiteral("201509"));
    TEstabelecimento e;
    EXPECT_FALSE(CarregaEstabelecimentoHistorico(QStringLiteral("3550309999999"), e));
    EXPECT_TRUE(e.unidade_id.isEmpty());
    dm->DefineCompetenciaHistorico(QString());
    EXPECT_EQ(razaoSocial(), QStringLiteral("Prefeitura Atual"));
}
