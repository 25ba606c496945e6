/*
 * Drives the professional editor through its own controls, from an empty form to a stored record.
 * iniciaProf loads the reference scripts and a postal code before criaEditor shows the form, which
 * encerraProf frees ahead of the modules. A test then chains opera, preencheValido, incluiVinculo
 * and grava, as gravaProfissional does, and judges the result by the rows shown and the messages
 * collected.
 */
#include "CadProfFixture.h"

#include "uArvoreItens.h"
#include "uComponentes.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The statements of a fixture file, one a line (comments left out).
QStringList Comandos(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << arquivo.toStdString();
        return {};
    }
    QStringList comandos;
    // Statements keep the order of the file, so an update can change rows inserted above it. Each
    // must fit on one line and end in a semicolon, since the last character is cut off.
    for (const QString &linha : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (linha.startsWith(QLatin1String("insert")) || linha.startsWith(QLatin1String("update")))
            comandos << linha.trimmed().chopped(1);
    return comandos;
}

} // namespace

void CadProfBase::iniciaProf()
{
    inicia(testsupport::Engine::Embedded);
    mov = std::make_unique<TdmMov>();
    dmMov = mov.get();
    hist = std::make_unique<TdmHistorico>(*dm);
    dmHistorico = hist.get();
    // The scripts run in this order, each executed before the next is read, so the second can
    // build on rows of the first.
    for (const char *arquivo : {ZARVO_FIXTURES_DIR "/cadastros/referencia.sql", ZARVO_FIXTURES_DIR "/editors/profissional.sql"}) {
        const QStringList comandos = Comandos(QString::fromUtf8(arquivo));
        ASSERT_FALSE(comandos.isEmpty()) << arquivo;
        executa(comandos);
    }
    TGestor gestor;
    ASSERT_TRUE(cons->CarregaGestor(gestor));
    {
        db::Transaction tr(&dm->ibDbCep);
        tr.start();
        db::Query q(&dm->ibDbCep, &tr);
        q.setSql(QStringLiteral("insert into lprax001 (cod_cep, uf, cod_mun) values ('01301000', 'SP', '355030')"));
        q.exec();
        tr.commit();
    }
    criaEditor();
}

void CadProfBase::encerraProf()
{
    // Deleting a null f is harmless, which covers a set-up that stopped at an ASSERT before the
    // form was created.
    delete f;
    f = nullptr;
    hist.reset();
    dmHistorico = nullptr;
    mov.reset();
    dmMov = nullptr;
    encerra();
}

void CadProfBase::criaEditor()
{
    // Can be called again within a test: the form is replaced while the databases and modules
    // stay, so stored data can be looked at through a new editor.
    delete f;
    f = new TfrmCadProf();
    f->DefineLiberaAoFechar(false);
    f->show();
    QCoreApplication::processEvents();
}

void CadProfBase::opera(int operacao, const QString &cpf)
{
    // Any number other than 1, 2 or 3 falls through to Consultar.
    QToolButton *botao = operacao == 1 ? f->suiBtnInc : operacao == 2 ? f->suiBtnAlt
                                                      : operacao == 3 ? f->suiBtnExc
                                                                      : f->suiBtnCon;
    if (operacao != 1) {
        if (cpf.isEmpty())
            aoAbrirModal([](QWidget *d) { CancelaConsulta(d); });
        else
            aoAbrirModal([cpf](QWidget *d) { EscolheNaConsulta(d, cpf); });
    }
    QTest::mouseClick(botao, Qt::LeftButton);
}

void CadProfBase::preencheValido(const QString &cpf)
{
    f->edtCpf->setText(cpf);
    f->edtNmProf->setText(QStringLiteral("JOAO CARLOS PEREIRA"));
    f->edtNmMae->setText(QStringLiteral("ANA LUCIA PEREIRA"));
    f->edtDtNasc->setText(QStringLiteral("10/05/1980"));
    f->rdgSexo->DefineItemIndex(0);
    f->rdgNacionalidade->DefineItemIndex(0);
    f->edtCdMunNasc->setText(QStringLiteral("355030"));
    f->DefineComboCodigo(f->cmbEscolaridade, QStringLiteral("08"));
    f->DefineComboCodigo(f->cmbRacaCor, QStringLiteral("01"));
}

void CadProfBase::digitaVinculo(const LinkTeste &l)
{
    QString volk, nome;
    dmConsultas->BuscaVolk(l.unidade, volk);
    {
        // The braces end the life of `leitura` before the form is handed the result.
        const TConsultaRetida leitura(dmMain);
        dmConsultas->BuscaNomeEstabelecimento(QString(), l.unidade, nome);
    }
    f->EscolheEstabelecimento(l.unidade, volk.trimmed(), nome.trimmed(), QString());
    QString descricao;
    {
        const TConsultaRetida leitura(dmMain);
        dmConsultas->BuscaDescricaoCbo(l.cbo, descricao);
    }
    f->EscolheCbo(l.cbo, descricao.trimmed());
    // "S" selects index 0, "N" index 1, and any other text gives -1, which stands for no choice.
    f->rdgVinculoWux->DefineItemIndex(l.wux == QLatin1String("S") ? 0 : l.wux == QLatin1String("N") ? 1 : -1);
    // `ind` holds three two-digit codes: "010203" sets "01", then "02", then "03". Each level's
    // change handler is called before the next level is set, so keep this order. A shorter text
    // such as "0101" gives an empty third code.
    f->DefineComboCodigo(f->cmbVinculacao, l.ind.mid(0, 2));
    f->cmbVinculacaoChange();
    f->DefineComboCodigo(f->cmbTipoVinculacao, l.ind.mid(2, 2));
    f->cmbTipoVinculacaoChange();
    f->DefineComboCodigo(f->cmbSubTipoVinculacao, l.ind.mid(4, 2));
    f->cmbSubTipoVinculacaoChange();
    // Fields left empty in the link are written too, so nothing typed for an earlier link stays in
    // the panel.
    f->edtCargaHorAmb->setText(l.amb);
    f->edtCargaHorHosp->setText(l.hosp);
    f->edtCargaHorOutros->setText(l.outros);
    f->dtEntradaProf->setText(l.entrada);
    f->DefineComboCodigo(f->cmbOrgaoEmissReg, l.conselho);
    f->edtRegistroConselho->setText(l.registro);
    f->cmbUFCRM->setEditText(l.ufCrm);
    f->dtDesligamentoProf->setText(l.desligamento);
    f->DefineComboCodigo(f->cmbMotivoDeslig, l.motivo);
}

void CadProfBase::incluiVinculo(const LinkTeste &l)
{
    digitaVinculo(l);
    QTest::mouseClick(f->btnIncVinculo, Qt::LeftButton);
}

void CadProfBase::marca(int no)
{
    TArvoreItens *a = ArvoreItens(f->vstVinculosProf);
    // Every other root row is unchecked as well, so an index outside the list, such as -1, leaves
    // none checked.
    for (int i = 0; i < a->RootNodeCount(); ++i)
        a->DefineMarcado(i, i == no);
}

bool CadProfBase::grava()
{
    // Only messages added by this click count. With three already collected the search starts at
    // index 3, so the success message of an earlier save cannot pass for this one.
    const qsizetype antes = mensagens.size();
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    for (qsizetype i = antes; i < mensagens.size(); ++i)
        if (mensagens[i].second == QStringLiteral("Gravação efetuada."))
            return true;
    return false;
}

void CadProfBase::gravaProfissional()
{
    opera(1);
    preencheValido();
    incluiVinculo(LinkTeste{});
    // The collected texts are printed on failure because a refused link or save explains itself
    // there. The ASSERT leaves only this function; the calling test goes on unless it checks for a
    // fatal failure.
    ASSERT_EQ(ArvoreItens(f->vstVinculosProf)->RootNodeCount(), 1) << textos().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(grava()) << textos().join(QLatin1Char('|')).toStdString();
    // Drops the messages of this preparation, so that the test's own checks start from an empty
    // list.
    mensagens.clear();
}
