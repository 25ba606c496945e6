/*
 * Prepares the databases for the team editor's tests and plays the user's steps in its window.
 * iniciaEditor loads the reference rows, the establishments and the manager, and opens the editor
 * last; encerraEditor goes back in reverse. The steps act on the one window held in f, each on the
 * state the previous one left: novaEquipe fills a new team, escolheProfissional and then
 * incluiMembro add a member, and grava writes it all. Only abre answers a real lookup dialog; the
 * other choices hand their row straight to the editor.
 */
#include "EquipesFixture.h"

#include "uDlgSelVar.h"
#include "uValidacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// Lookup rows are built with designated initialisers: the fields left out are empty on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// The insert statements of a fixture script (one a line).
QStringList Comandos(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        // ADD_FAILURE marks the test as failed without returning, which is why it can be used in a
        // function that returns a value. The caller then goes on with an empty list.
        ADD_FAILURE() << "cannot read " << arquivo.toStdString();
        return {};
    }
    QStringList comandos;
    // A statement must start in the first column with a lower-case "insert" and end on the same
    // line; other lines are skipped. Trimming comes before the cut, so "insert into t values (1);"
    // loses its semicolon and not a trailing blank or carriage return.
    for (const QString &linha : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (linha.startsWith(QLatin1String("insert")))
            comandos << linha.trimmed().chopped(1);
    return comandos;
}

// Only the three arguments differ between establishments. The values of cnpj_mant and cod_cep
// repeat the rows iniciaEditor inserts in lprax005 and lprax001, so a change here has to be made
// there too.
TEstabelecimento Estabelecimento(const QString &unidadeId, const QString &volk, const QString &nome)
{
    TEstabelecimento e;
    e.unidade_id = unidadeId;
    e.volk = volk;
    e.cnpj_mant = QStringLiteral("46395000000139");
    e.pfpj_ind = QStringLiteral("3");
    e.r_social = QStringLiteral("PREFEITURA DE SAO PAULO");
    e.nome_fanta = nome;
    e.logradouro = QStringLiteral("RUA DA CONSOLACAO");
    e.numero = QStringLiteral("100");
    e.bairro = QStringLiteral("CERQUEIRA CESAR");
    e.cod_mun = QStringLiteral("355030");
    e.cod_cep = QStringLiteral("01301000");
    e.cod_esfadm = QStringLiteral("03");
    e.cod_ativ = QStringLiteral("04");
    e.tp_unid_id = QStringLiteral("05");
    e.sigestgest = QStringLiteral("SP");
    e.codmungest = QStringLiteral("355030");
    e.usuario = QStringLiteral("TESTE");
    e.data_atu = QStringLiteral("10/09/2015");
    return e;
}

} // namespace

// Seeds start ten numbers apart: seed 1 at 1000000010, seed 2 at 1000000020. They give different
// results as long as each run of ten holds a number that ValidaCodigoEquipe accepts.
QString EquipesBase::CodigoEquipe(int semente)
{
    // The first 10-digit identifier from the seed on whose check digit holds.
    for (qint64 n = 1000000000LL + semente * 10LL;; ++n)
        if (ValidaCodigoEquipe(QString::number(n)))
            return QString::number(n);
}

void EquipesBase::iniciaEditor()
{
    inicia(testsupport::Engine::Embedded);
    executa(Comandos(QStringLiteral(ZARVO_FIXTURES_DIR "/cadastros/referencia.sql")));
    executa(QStringLiteral("insert into lprax005 (cnpj_mant, r_social, cod_mun) values "
                           "('46395000000139', 'PREFEITURA DO MUNICIPIO DE SAO PAULO', '355030')"));
    // The postal code of the establishments.
    {
        // The postal codes are reached through a connection of their own, ibDbCep, so this insert
        // needs its own transaction, committed before the block ends.
        db::Transaction tr(&dm->ibDbCep);
        tr.start();
        db::Query q(&dm->ibDbCep, &tr);
        q.setSql(QStringLiteral("insert into lprax001 (cod_cep, uf, cod_mun) values ('01301000', 'SP', '355030')"));
        q.exec();
        tr.commit();
    }
    for (const auto &[unidade, volk, nome] :
         {std::tuple{kUnidade, kVolk, "UBS JARDIM"}, std::tuple{kUnidadeFechada, "2077361", "UBS FECHADA"}})
        ASSERT_TRUE(cad->GravaDadosEstabelecimento(1,
                                                   Estabelecimento(QLatin1String(unidade), QLatin1String(volk),
                                                                   QLatin1String(nome)),
                                                   false, nullptr, false, QString(), false))
            << log().toStdString();
    // The establishment is first written like the other and deactivated afterwards; run any
    // earlier, the update would find no row.
    executa(QStringLiteral("update lprax004 set cd_motivo_desab = '01' where unidade_id = '%1'")
                .arg(QLatin1String(kUnidadeFechada)));
    // Run one at a time, so that a refused statement is named in the failure. FAIL leaves
    // iniciaEditor at once, and the editor is then not created.
    for (const QString &comando : Comandos(QStringLiteral(ZARVO_FIXTURES_DIR "/editors/equipes.sql"))) {
        try {
            executa(comando);
        } catch (const std::exception &e) {
            FAIL() << comando.toStdString() << ": " << e.what();
        }
    }
    defineGestor(true);
    f = std::make_unique<TfrmCadEquipes>();
    // The unique_ptr owns the window and deletes it in encerraEditor, so closing it must not free
    // it as well.
    f->DefineLiberaAoFechar(false);
    f->show();
}

void EquipesBase::encerraEditor()
{
    // The window goes before the environment it works on. The reset does nothing if iniciaEditor
    // stopped before creating the editor.
    f.reset();
    encerra();
}

void EquipesBase::defineGestor(bool municipal)
{
    // Changing the table is only half of it: the manager is then loaded again and handed to cons,
    // so that the running modules see the new value.
    executa(QStringLiteral("update praxgest set indgestor = '%1'").arg(municipal ? QStringLiteral("3") : QStringLiteral("1")));
    TGestor gestor;
    ASSERT_TRUE(cons->CarregaGestor(gestor));
    cons->AtribuiGestor(gestor);
}

void EquipesBase::abre(QToolButton *botao, const QString &area)
{
    // Incluir is taken to open no lookup, so no answer is prepared for it. For the other
    // operations an empty area means that the user cancels the dialog.
    if (botao != f->suiBtnInc) {
        if (area.isEmpty())
            aoAbrirModal([](QWidget *d) { CancelaConsulta(d); });
        else
            aoAbrirModal([area](QWidget *d) { EscolheNaConsulta(d, area); });
    }
    QTest::mouseClick(botao, Qt::LeftButton);
}

void EquipesBase::grava()
{
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
}

void EquipesBase::novaEquipe(const QString &tipo, const QString &area, const QString &ativacao)
{
    abre(f->suiBtnInc);
    ASSERT_EQ(f->OperacaoAtual(), 1);
    // PreparaPesquisa and ConcluiPesquisa are called in place of the click that would open the
    // dialog: the first says whether the search may go ahead, the second receives the chosen row.
    ASSERT_TRUE(f->PreparaPesquisa(f->btnPesqVolk));
    f->ConcluiPesquisa(f->btnPesqVolk, QLatin1String(kUnidade), QStringLiteral("UBS JARDIM"),
                       TInfoRl{.codigo = QLatin1String(kUnidade), .info1 = QLatin1String(kVolk)});
    bool achou = false;
    // The dash is part of the match, so the type must be the whole code before it: "12" finds an
    // item starting with "12-" and not one starting with "120-".
    for (int i = 0; i < f->cmbTpEquipe->count() && !achou; ++i)
        if (f->cmbTpEquipe->itemText(i).startsWith(tipo + u'-')) {
            f->cmbTpEquipe->setCurrentIndex(i);
            // Qt emits activated only when the user picks an item, not on setCurrentIndex, so the
            // signal is sent by hand to run what hangs on the choice.
            emit f->cmbTpEquipe->activated(i);
            achou = true;
        }
    ASSERT_TRUE(achou) << "no type " << tipo.toStdString();
    // The editor decides whether the type is tied to an area. When it is not, the area argument is
    // ignored and the team gets a name instead.
    if (f->TipoEquipeComArea()) {
        ASSERT_TRUE(f->PreparaPesquisa(f->btnPesqArea));
        f->ConcluiPesquisa(f->btnPesqArea, area, QString(), TInfoRl{.codigo = area, .info1 = "355030"});
    } else {
        f->edtNmRefEquipe->setText(QStringLiteral("EQUIPE ") + tipo);
    }
    f->dtAtivacaoEquipe->setText(ativacao);
    // Family-health teams name the population they assist.
    if (tipo == QLatin1String("01") || tipo == QLatin1String("02") || tipo == QLatin1String("03"))
        f->ckbPopAssist_Geral->setChecked(true);
    // The national identifier the manager of this base must give.
    f->edtco_equipe->setText(CodigoEquipe(++m_equipes));
}

void EquipesBase::escolheProfissional(const QString &cpf, const QString &cbo, const QString &horasAmb)
{
    // A CPF found in lprax018 gives its stored identifier and name. An unknown one gets made-up
    // values, the identifier being five zeros and the CPF, the same form Membro uses.
    QString profId = valor(QStringLiteral("select prof_id from lprax018 where cpf_prof = '%1'").arg(cpf)).trimmed();
    if (profId.isEmpty())
        profId = QStringLiteral("00000") + cpf;
    QString nome = valor(QStringLiteral("select nome_prof from lprax018 where cpf_prof = '%1'").arg(cpf)).trimmed();
    if (nome.isEmpty())
        nome = QStringLiteral("PROFISSIONAL ") + cpf;
    const QString descricao =
        valor(QStringLiteral("select descricao from nprax026 where cod_cbo = '%1'").arg(cbo)).trimmed();
    ASSERT_TRUE(f->PreparaPesquisa(f->btnPesqProfEquipe)) << textos().join(u'|').toStdString();
    f->ConcluiPesquisa(f->btnPesqProfEquipe, cpf, nome,
                       TInfoRl{.codigo = cbo, .nome = descricao, .info1 = horasAmb, .info2 = "0", .info3 = "0",
                               .info4 = "S", .info5 = "010101", .info6 = profId, .info7 = "7000000000000" + cpf.left(2)});
}

void EquipesBase::incluiMembro(const QString &entrada, const QString &microarea)
{
    f->dtEntradaProf->setText(entrada);
    if (!microarea.isEmpty()) {
        // setText does not emit editingFinished, so without the signal below the editor would not
        // react to the micro-area as it does when the user leaves the field.
        f->edtMicroArea->setText(microarea);
        // Leaving the field.
        emit f->edtMicroArea->editingFinished();
    }
    QTest::mouseClick(f->btnIncluiProfEquipe, Qt::LeftButton);
}

TProfEquipe EquipesBase::Membro(const QString &cpf, const QString &cbo, bool minima)
{
    TProfEquipe p;
    p.prof_id = QStringLiteral("00000") + cpf;
    p.cpf_prof = cpf;
    p.nome_prof = QStringLiteral("PROFISSIONAL ") + cpf;
    p.cod_cbo = cbo;
    p.ds_cbo = cbo;
    p.fl_equipeminima = minima ? QStringLiteral("1") : QStringLiteral("2");
    p.dt_entrada = QStringLiteral("01/03/2020");
    return p;
}

QString EquipesBase::log() const
{
    // A missing log gives an empty text and no failure, so tests can append log() to their
    // messages whether or not an error was written.
    QFile arquivo(pasta() + QStringLiteral("zarvo_erro.log"));
    if (!arquivo.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(arquivo.readAll());
}
