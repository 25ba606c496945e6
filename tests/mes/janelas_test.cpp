// The manager's month through the windows, as a new user does it on a
// default installation laid out by scripts/layout (as scripts/run lays one
// out): the program started on the installation's folder, the set-up wizard,
// the windows of Configurações the editors send the user to (the bank
// agency, the segment and the area), the establishment editor for the
// demonstration UBS, the professional editor for its four people with their
// links (their CNS from the demonstration's national base of professionals
// loaded again through Utilitários → Atualizar Bases, as the field takes no
// typing), the team editor for the family-health team, Advertência Completa,
// Consistência Completa, the export through its wizard and the closing of
// the competence, each window opened through its menu item, filled as a
// user fills it from install/demonstracao/PESSOAS.txt and saved with its own
// button, each message box read as shown and each question answered with
// the button the step announces; only what the user can reach is used (a
// disabled or hidden control fails the step); then a second installation
// set up as the state takes the file in through Movimento → Importação.
// Nothing is written here but through the windows: the database is only
// read, to see what they did.
//
// Each installation is run by a copy of this test program started in the
// installation's folder (the consistency library opens the databases of
// its calling program's folder), which runs one test of the suite
// JanelasNaInstalacao; the outer test lays the installations out, starts
// the copies and reads what they left.
#include "Instalacoes.h"
#include "Usuario.h"

#include "uCadAgencias.h"
#include "uDlgImporta.h"
#include "uDlgInfoExport.h"
#include "uFrmCadEquipes.h"
#include "uFrmCadProf.h"
#include "uFrmCadSegmentos.h"
#include "uMainVolk.h"
#include "uModBasico.h"
#include "uValidacao.h"

#include "DialogoArquivo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// What install/demonstracao/PESSOAS.txt gives the user for São Paulo: the
// four people to register (with the council and registration of their
// link), the UBS, its health fund, the team's segment, area, national
// identifier and micro-area, and the bank account's agency.
struct TPessoa {
    QString cbo, nome, cpf, cns, conselho, registro, uf;
};
struct TDemonstracao {
    QList<TPessoa> pessoas;
    QString ubs, fundo, segmento, dsSegmento, area, dsArea, ine, microarea;
    QString banco, agencia, nmAgencia, conta;
    QString erro; // what is missing from the file
};

TDemonstracao LeDemonstracao(const QString &instalacao, const QString &mun = QStringLiteral("355030"))
{
    TDemonstracao d;
    QFile f(QDir(instalacao).filePath(QStringLiteral("demonstracao/PESSOAS.txt")));
    if (!f.open(QIODevice::ReadOnly)) {
        d.erro = f.fileName() + QStringLiteral(" cannot be read");
        return d;
    }
    for (const QString &linha : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QStringList c = linha.split(u'\t');
        if (c.size() < 4 || c[0] != mun)
            continue;
        const QString tipo = c[1];
        if (tipo == u"VOLK") {
            if (c[2] == u"DEMONSTRACAO UBS CENTRO")
                d.ubs = mun + c[3];
        } else if (tipo == u"CNPJ") {
            d.fundo = c[3];
        } else if (tipo == u"SEGMENTO") {
            d.dsSegmento = c[2], d.segmento = c[3];
        } else if (tipo == u"AREA") {
            d.dsArea = c[2], d.area = c[3];
        } else if (tipo == u"INE") {
            d.ine = c[3];
        } else if (tipo == u"MICROAREA") {
            d.microarea = c[3];
        } else if (tipo == u"AGENCIA" && c.size() >= 5) {
            d.banco = c[2], d.agencia = c[3], d.nmAgencia = c[4];
        } else if (tipo == u"CONTA" && c.size() >= 5) {
            d.conta = c[4];
        } else if (tipo.size() == 6 && tipo.front().isDigit() && !c[2].contains(QLatin1String("EQUIPE NACIONAL"))) {
            TPessoa p;
            p.cbo = tipo, p.nome = c[2], p.cpf = c[3], p.cns = c.value(4);
            // The council and registration/UF, or an older file's CRM/UF.
            QString conselho = c.value(5), registro = c.value(6);
            if (c.size() == 6) {
                registro = conselho;
                conselho = registro == u"-" ? QString() : QStringLiteral("71");
            }
            p.conselho = conselho == u"-" ? QString() : conselho;
            if (registro != u"-" && !registro.isEmpty()) {
                p.registro = registro.section(u'/', 0, 0);
                p.uf = registro.section(u'/', 1, 1);
            }
            d.pessoas << p;
        }
    }
    QStringList falta;
    if (d.pessoas.size() != 4)
        falta << QStringLiteral("the four people");
    if (d.ubs.isEmpty())
        falta << QStringLiteral("the UBS");
    if (d.fundo.isEmpty())
        falta << QStringLiteral("CNPJ");
    if (d.segmento.isEmpty())
        falta << QStringLiteral("SEGMENTO");
    if (d.area.isEmpty())
        falta << QStringLiteral("AREA");
    if (d.ine.isEmpty())
        falta << QStringLiteral("INE");
    if (d.microarea.isEmpty())
        falta << QStringLiteral("MICROAREA");
    if (d.agencia.isEmpty())
        falta << QStringLiteral("AGENCIA");
    if (d.conta.isEmpty())
        falta << QStringLiteral("CONTA");
    if (!falta.isEmpty())
        d.erro = QStringLiteral("PESSOAS.txt gives no ") + falta.join(QStringLiteral(", "));
    return d;
}

TDemonstracao g_demo;

const char kVariavel[] = "ZARVO_MES_JANELAS";
const char kVariavelArquivo[] = "ZARVO_MES_ARQUIVO";

// The first day of the open competence, the month before today's.
QDate InicioCompetencia()
{
    const QDate d = QDate::currentDate().addMonths(-1);
    return QDate(d.year(), d.month(), 1);
}

template <class T> T *JanelaAberta()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = dynamic_cast<T *>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// A menu item clicked, as the main window's menu leaves the window it opens
// in front.
template <class T> T *Abre(TfrmMainVolk &principal, int codigo, Usuario &u)
{
    QAction *item = principal.ItemFuncao(codigo);
    if (!item) {
        ADD_FAILURE() << "no menu item of code " << codigo;
        return nullptr;
    }
    EXPECT_TRUE(item->isEnabled()) << str(item->text());
    const int marca = u.mensagens.size();
    item->trigger();
    Espera();
    T *janela = JanelaAberta<T>();
    if (!janela) {
        ADD_FAILURE() << "the item \"" << str(item->text()) << "\" opened no window: " << str(u.desde(marca));
        return nullptr;
    }
    janela->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(janela, 2000)) << "the window opened is not in front";
    return janela;
}

// Gravar of a record window; the window's own messages on failure.
bool Grava(TfrmPadrao *f, Usuario &u, const char *oque)
{
    const int marca = u.mensagens.size();
    // Gravar asks to confirm: OK.
    u.responde(QStringLiteral("Confirma ?"), QStringLiteral("OK"));
    Clica(f->suiBtnGravar);
    Espera();
    bool gravou = false;
    for (const QString &m : u.mensagens.mid(marca))
        gravou = gravou || m.startsWith(QStringLiteral("Gravação efetuada"));
    EXPECT_TRUE(gravou) << oque << ": " << str(u.desde(marca));
    const QStringList naoFeitas = u.descartaPerguntas();
    EXPECT_EQ(naoFeitas, QStringList()) << oque << ": questions not asked";
    if (!gravou && f->OperacaoAtual() != 0) {
        // What a user does when the window will not save: Cancelar, and OK.
        u.responde(QStringLiteral("Cancelar a edição de dados ?"), QStringLiteral("OK"));
        Clica(f->suiBtnCancelar);
        u.descartaPerguntas();
    }
    return gravou;
}

void Fecha(TfrmPadrao *f)
{
    if (f && f->isVisible())
        Clica(f->suiBtnSair);
    Espera();
}

// ---- the municipality's month ------------------------------------------------

void Agencias(TfrmMainVolk &j, Usuario &u)
{
    auto *f = Abre<TfrmCadAgencias>(j, 1001390, u);
    if (!f)
        return;
    Clica(f->suiBtnInc);
    Escolhe(f->cmbBanco, g_demo.banco);
    Digita(f->edtCdAgencia, g_demo.agencia);
    Digita(f->edtDsAgencia, g_demo.nmAgencia);
    Digita(f->cmbUfRes->lineEdit(), QStringLiteral("SP"));
    Grava(f, u, "the agency");
    Fecha(f);
}

void SegmentoEArea(TfrmMainVolk &j, Usuario &u)
{
    if (auto *f = Abre<TfrmCadSegmentos>(j, 1001370, u)) {
        Clica(f->suiBtnInc);
        if (f->edtCodMun->isEnabled() && !f->edtCodMun->isReadOnly())
            Digita(f->edtCodMun, QStringLiteral("355030"));
        Digita(f->edtCdSegmento, g_demo.segmento);
        Digita(f->edtDsSegmento, g_demo.dsSegmento);
        Clica(f->rdbUrbano);
        Grava(f, u, "the segment");
        Fecha(f);
    }
    if (auto *f = Abre<TfrmCadAreas>(j, 1001410, u)) {
        Clica(f->suiBtnInc);
        u.escolheNaConsulta(g_demo.segmento);
        Clica(f->btnPesqSegmento);
        Digita(f->edtCodArea, g_demo.area);
        Digita(f->edtDsArea, g_demo.dsArea);
        Grava(f, u, "the area");
        Fecha(f);
    }
}

// The item of a radio group under which `combo` offers `codigo`, as a user
// looks for it.
bool MarcaOndeHa(TRadioGroup *grupo, QComboBox *combo, const QString &codigo)
{
    for (int i = 0; i < grupo->Itens().size(); ++i) {
        Clica(grupo->Botao(i));
        for (int c = 0; c < combo->count(); ++c)
            if (combo->itemText(c).startsWith(codigo + u'-'))
                return true;
    }
    ADD_FAILURE() << "no item of " << str(grupo->objectName()) << " offers " << str(codigo) << " in "
                  << str(combo->objectName());
    return false;
}

void Estabelecimento(TfrmMainVolk &j, Usuario &u)
{
    auto *f = Abre<TfrmModBasico>(j, 1001000, u);
    if (!f)
        return;
    Clica(f->suiBtnInc);
    ASSERT_EQ(f->OperacaoAtual(), 1) << str(u.mensagens.join(u'\n'));
    // Identification.
    Digita(f->edtNoVolk, g_demo.ubs.right(7));
    Digita(f->edtCpfCnpj, g_demo.fundo);
    Sai(f->edtCpfCnpj);
    Digita(f->edtRazaoSocial, QStringLiteral("DEMONSTRACAO FUNDO MUNICIPAL DE SAUDE"));
    Digita(f->edtNomeFantasia, QStringLiteral("DEMONSTRACAO UBS CENTRO"));
    Digita(f->edtLogradouro, QStringLiteral("RUA CAIUBI"));
    Digita(f->edtNoLogradouro, QStringLiteral("20"));
    Digita(f->edtBairro, QStringLiteral("PERDIZES"));
    Digita(f->edtCdMun, QStringLiteral("355030"));
    Sai(f->edtCdMun);
    Digita(f->edtCep, QStringLiteral("05010000"));
    Digita(f->edtTelefone, QStringLiteral("1130000001"));
    Digita(f->edtEmail, QStringLiteral("ubs@saude.sp"));
    Escolhe(f->cmbTpUnidade, QStringLiteral("02"));
    // The account the public system pays into, at the agency registered
    // before.
    Escolhe(f->cmbBancos, g_demo.banco);
    Digita(f->edtAgencia, g_demo.agencia);
    Sai(f->edtAgencia);
    Digita(f->edtContaCorrente, g_demo.conta);
    // Characterisation.
    Escolhe(f->cmbEsferaAdm, QStringLiteral("03"));
    Escolhe(f->cmbRetTributos, QStringLiteral("10"));
    Escolhe(f->cmbNatOrg, QStringLiteral("01"));
    Escolhe(f->cmbAtivEnsino, QStringLiteral("04"));
    Escolhe(f->cmbFluxoCli, QStringLiteral("01"));
    Escolhe(f->cmbTurnoAtendimento, QStringLiteral("03"));
    // Basic care under municipal management.
    Marca(f->rdgTpNivelAtencao, QStringLiteral("Ambulatorial"));
    Escolhe(f->cmbAtividadeNivelAtencao, QStringLiteral("01"));
    Marca(f->rdgGestaoNivelAtencao, QStringLiteral("Municipal"));
    int marca = u.mensagens.size();
    Clica(f->btnIncluiNivAt);
    EXPECT_EQ(u.desde(marca), QString()) << "the level of care";
    // Outpatient care for the public system.
    Escolhe(f->cmbAtendPrest, QStringLiteral("02"));
    Escolhe(f->cmbConvenios, QStringLiteral("01"));
    marca = u.mensagens.size();
    Clica(f->btnIncluiAtPrest);
    EXPECT_EQ(u.desde(marca), QString()) << "the service provided";
    // The infrastructure the editor asks for: internet by cable, both
    // telephones.
    Marca(f->rdgFL_ConexaoInternet, QStringLiteral("Sim"));
    Clica(f->rdgTP_ConexaoInternet->Botao(1));
    Marca(f->rdgFL_TelefoniaFixa, QStringLiteral("Sim"));
    Marca(f->rdgFL_TelefoniaMovel, QStringLiteral("Sim"));
    // The dental surgery.
    if (MarcaOndeHa(f->rdgTpInst, f->cmbInstFisica, QStringLiteral("23"))) {
        Escolhe(f->cmbInstFisica, QStringLiteral("23"));
        Digita(f->edtQtdInstFis, QStringLiteral("1"));
        marca = u.mensagens.size();
        Clica(f->btnIncluiInstFis);
        EXPECT_EQ(u.desde(marca), QString()) << "the physical installation";
    }
    // The family-health strategy, given by the unit itself to the public
    // system.
    u.escolheNaConsulta(QStringLiteral("101"));
    Clica(f->btnPesqSrvEsp);
    u.escolheNaConsulta(QStringLiteral("001"));
    Clica(f->btnPesqClassSrvEsp);
    Clica(f->chkGrpTpProprioTerc->Caixa(0));
    Clica(f->chkGrpAmbulatorial->Caixa(0));
    marca = u.mensagens.size();
    Clica(f->btnIncluiSrvEsp);
    EXPECT_EQ(u.desde(marca), QString()) << "the specialised service";
    // Its biological and common waste.
    for (const char *rejeito : {"01", "04"}) {
        Escolhe(f->cmbRejeitos, QLatin1String(rejeito));
        marca = u.mensagens.size();
        Clica(f->btnIncluiRejeito);
        EXPECT_EQ(u.desde(marca), QString()) << "the waste " << rejeito;
    }
    Grava(f, u, "the establishment");
    Fecha(f);
}

void Profissional(TfrmMainVolk &j, Usuario &u, const TPessoa &p)
{
    SCOPED_TRACE(str(p.nome));
    auto *f = Abre<TfrmCadProf>(j, 1002000, u);
    if (!f)
        return;
    Clica(f->suiBtnInc);
    const QString cpf = p.cpf;
    Digita(f->edtCpf, cpf);
    Sai(f->edtCpf);
    Digita(f->edtNmProf, p.nome);
    // The CNS comes with the national base where the field takes none.
    if (f->edtCodigoCns->isEnabled() && !f->edtCodigoCns->isReadOnly())
        Digita(f->edtCodigoCns, p.cns);
    Digita(f->edtNmMae, QStringLiteral("DEMONSTRACAO MAE"));
    DigitaData(f->edtDtNasc, QDate(1980, 5, 10));
    Marca(f->rdgSexo, QStringLiteral("Feminino"));
    Clica(f->rdgNacionalidade->Botao(0));
    Digita(f->edtCdMunNasc, QStringLiteral("355030"));
    Sai(f->edtCdMunNasc);
    Escolhe(f->cmbRacaCor, QStringLiteral("03"));
    Escolhe(f->cmbEscolaridade, p.cbo.startsWith(u'2') ? QStringLiteral("08") : QStringLiteral("06"));
    // The address.
    Escolhe(f->cmbTpLogradouro, QStringLiteral("081"));
    Digita(f->edtLogradouroRes, QStringLiteral("CAIUBI"));
    Digita(f->edtNoRes, QStringLiteral("30"));
    Digita(f->edtBairroRes, QStringLiteral("PERDIZES"));
    Digita(f->edtCepRes, QStringLiteral("05010000"));
    Sai(f->edtCepRes);
    Digita(f->edtCdMunRes, QStringLiteral("355030"));
    Sai(f->edtCdMunRes);
    // The identity card.
    Digita(f->edtNoIdentidade, QStringLiteral("99") + cpf.left(7));
    Escolhe(f->cmbEmissorIdentidade, QStringLiteral("10"));
    Escolhe(f->cmbUfIdentidade, QStringLiteral("SP"));
    DigitaData(f->edtDtEmissIdentidade, QDate(1998, 5, 10));
    // The link at the UBS: the occupation, 40 outpatient hours, a
    // statutory employment for the public system; the doctor with her
    // council and registry.
    u.escolheNaConsulta({g_demo.ubs, g_demo.ubs.right(7)});
    Clica(f->btnPesqVolk);
    u.escolheNaConsulta(p.cbo);
    Clica(f->btnPesqCbo);
    Digita(f->edtCargaHorAmb, QStringLiteral("40"));
    Digita(f->edtCargaHorHosp, QStringLiteral("0"));
    Digita(f->edtCargaHorOutros, QStringLiteral("0"));
    Marca(f->rdgVinculoWux, QStringLiteral("Sim"));
    Escolhe(f->cmbVinculacao, QStringLiteral("01"));
    Escolhe(f->cmbTipoVinculacao, QStringLiteral("01"));
    Escolhe(f->cmbSubTipoVinculacao, QStringLiteral("01"));
    if (!p.conselho.isEmpty()) {
        Escolhe(f->cmbOrgaoEmissReg, p.conselho);
        Digita(f->edtRegistroConselho, p.registro);
        Escolhe(f->cmbUFCRM, p.uf);
    }
    DigitaData(f->dtEntradaProf, InicioCompetencia());
    const int marca = u.mensagens.size();
    Clica(f->btnIncVinculo);
    EXPECT_EQ(u.desde(marca), QString()) << "the link";
    Grava(f, u, str(p.nome).c_str());
    Fecha(f);
}

// The CNS field takes no typing: the demonstration's national base of
// professionals, loaded again through Utilitários → Atualizar Bases → de
// Arquivo… → Profissionais Brasil, gives the people registered their CNS.
void CnsDaBaseNacional(TfrmMainVolk &j, Usuario &u)
{
    const QFileInfoList zips = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/demonstracao"))
                                   .entryInfoList({QStringLiteral("Profissionais_Brasil_SP_*.zip")}, QDir::Files);
    ASSERT_EQ(zips.size(), 1) << "the demonstration's Profissionais Brasil of SP";
    const QString arquivo = zips.first().absoluteFilePath();
    u.aoAbrir(QStringLiteral("QFileDialog"), [arquivo](QWidget *dialogo) {
        testsupport::EscolheArquivo(qobject_cast<QFileDialog *>(dialogo), arquivo);
    });
    u.responde(QStringLiteral("Você está prestes a carregar o arquivo : …"), QStringLiteral("OK"));
    const int marca = u.mensagens.size();
    j.ItemFuncao(5002000)->trigger();
    Espera();
    EXPECT_FALSE(u.pendente()) << "no file dialog: " << str(u.desde(marca));
    EXPECT_TRUE(u.desde(marca).contains(QStringLiteral("atualizado com sucesso"))) << str(u.desde(marca));
}

void Equipe(TfrmMainVolk &j, Usuario &u)
{
    auto *f = Abre<TfrmCadEquipes>(j, 1001100, u);
    if (!f)
        return;
    Clica(f->suiBtnInc);
    u.escolheNaConsulta({g_demo.ubs, g_demo.ubs.right(7)});
    Clica(f->btnPesqVolk);
    Escolhe(f->cmbTpEquipe, QStringLiteral("01"));
    if (f->cbmSub_tipo_equipe->isEnabled() && f->cbmSub_tipo_equipe->count() > 0)
        Escolhe(f->cbmSub_tipo_equipe, f->cbmSub_tipo_equipe->itemText(0).section(u'-', 0, 0));
    Digita(f->edtco_equipe, g_demo.ine);
    u.escolheNaConsulta(g_demo.area);
    Clica(f->btnPesqArea);
    // A team of an area takes the area's name.
    Clica(f->ckbPopAssist_Geral);
    DigitaData(f->dtAtivacaoEquipe, InicioCompetencia());
    // Its four members, each from the UBS's links.
    Mostra(f->vstProfEquipes);
    for (const TPessoa &p : g_demo.pessoas) {
        SCOPED_TRACE(str(p.nome));
        u.escolheNaConsulta(p.cpf);
        Clica(f->btnPesqProfEquipe);
        if (p.cbo == u"515105")
            Digita(f->edtMicroArea, g_demo.microarea);
        if (!f->ckbFl_EquipeMinima->isChecked())
            Clica(f->ckbFl_EquipeMinima);
        DigitaData(f->dtEntradaProf, InicioCompetencia());
        const int marca = u.mensagens.size();
        Clica(f->btnIncluiProfEquipe);
        EXPECT_EQ(u.desde(marca), QString()) << "the member";
    }
    EXPECT_EQ(f->vstProfEquipes->topLevelItemCount(), 4);
    Grava(f, u, "the team");
    Fecha(f);
}

// Movimento → Exportação: the wizard to the state ("Secretaria Estadual",
// "Movimento", the installation's export folder), then the export's run.
void Exportacao(TfrmMainVolk &j, Usuario &u)
{
    u.aoAbrir(QStringLiteral("TfrmDlgInfoExport"), [&u](QWidget *w) {
        auto *a = dynamic_cast<TfrmDlgInfoExport *>(w);
        Clica(a->suiBtnGravar);
        if (a->rdbGestores.isEmpty()) {
            ADD_FAILURE() << "the export wizard offers no destination: " << str(u.mensagens.join(u'\n'));
            a->reject();
            return;
        }
        EXPECT_EQ(a->rdbGestores.first()->text(), QStringLiteral("Secretaria Estadual"));
        Clica(a->rdbGestores.first());
        Clica(a->suiBtnGravar);
        EXPECT_TRUE(a->rdbMovimento->isChecked());
        for (int pagina = 2; pagina <= 4 && a->isVisible(); ++pagina)
            Clica(a->suiBtnGravar);
        if (a->isVisible()) {
            ADD_FAILURE() << "the export wizard stayed open: " << str(u.mensagens.join(u'\n'));
            a->reject();
        }
    });
    const int marca = u.mensagens.size();
    j.ItemFuncao(3001000)->trigger();
    Espera();
    EXPECT_FALSE(u.pendente()) << "the export wizard did not open: " << str(u.desde(marca));
    EXPECT_TRUE(u.desde(marca).contains(QStringLiteral("Exportação concluída com sucesso"))) << str(u.desde(marca));
    // The establishment and its team are stamped as sent (the closing then
    // opens the next month).
    const auto volk = Banco(QCoreApplication::applicationDirPath());
    for (const char *tabela : {"lprax004", "lprax037"})
        EXPECT_EQ(volk.coluna(QStringLiteral("select distinct statusmov from %1").arg(QLatin1String(tabela))),
                  QStringList{QStringLiteral("3")})
            << tabela;
}

void MesDoMunicipio(TfrmMainVolk &j, Usuario &u)
{
    Agencias(j, u);
    SegmentoEArea(j, u);
    Estabelecimento(j, u);
    for (const TPessoa &p : g_demo.pessoas)
        Profissional(j, u, p);
    CnsDaBaseNacional(j, u);
    Equipe(j, u);
    // Movimento → Advertência Completa, then Consistência Completa.
    int marca = u.mensagens.size();
    j.ItemFuncao(3004000)->trigger();
    Espera();
    EXPECT_FALSE(u.advertencias.isEmpty()) << "the warnings' window did not run: " << str(u.desde(marca));
    marca = u.mensagens.size();
    j.ItemFuncao(3003000)->trigger();
    Espera();
    EXPECT_TRUE(u.consistencia.contains(QStringLiteral("Profissionais Consistidos              4")))
        << str(u.consistencia) << "\n" << str(u.desde(marca));
    // Everything consistent, nothing criticised.
    const auto volk = Banco(QCoreApplication::applicationDirPath());
    const QStringList criticas =
        volk.coluna(QStringLiteral("select ocorrencia || ' ' || campo || ' ' || identifica from trprax02"));
    EXPECT_TRUE(criticas.isEmpty()) << str(criticas.join(u'\n'));
    for (const char *tabela : {"lprax004", "lprax018", "lprax037"})
        EXPECT_EQ(volk.coluna(QStringLiteral("select distinct statusmov from %1").arg(QLatin1String(tabela))),
                  QStringList{QStringLiteral("2")})
            << tabela;
    Exportacao(j, u);
    // Outros → Fechar Competência, confirmed.
    u.responde(QStringLiteral("Sr. Gestor, confirma fechamento da competência %1 ?")
                   .arg(InicioCompetencia().toString(QStringLiteral("MM/yyyy"))),
               QStringLiteral("OK"));
    marca = u.mensagens.size();
    j.ItemFuncao(7000100)->trigger();
    Espera();
    EXPECT_TRUE(u.desde(marca).contains(QStringLiteral("concluído com sucesso"))) << str(u.desde(marca));
}

// ---- the state's import --------------------------------------------------------

void ImportacaoDoEstado(TfrmMainVolk &j, Usuario &u, const QString &arquivo)
{
    u.aoAbrir(QStringLiteral("TfrmDlgImporta"), [&u, arquivo](QWidget *w) {
        auto *d = dynamic_cast<TfrmDlgImporta *>(w);
        u.aoAbrir(QStringLiteral("QFileDialog"),
                  [arquivo](QWidget *dialogo) { testsupport::EscolheArquivo(qobject_cast<QFileDialog *>(dialogo), arquivo); });
        const int marca = u.mensagens.size();
        Clica(d->btnAdicionarArquivo);
        Espera();
        EXPECT_EQ(d->vstArquivoImportacao->topLevelItemCount(), 1) << str(u.desde(marca));
        Clica(d->rdgAcaoCompleta);
        Clica(d->suiBtnGravar);
        Espera();
        if (d->isVisible())
            Clica(d->suiBtnCancelar);
    });
    const int marca = u.mensagens.size();
    j.ItemFuncao(3002000)->trigger();
    Espera();
    EXPECT_FALSE(u.pendente()) << "the import window did not open: " << str(u.desde(marca));
    EXPECT_TRUE(u.desde(marca).contains(QStringLiteral("Arquivo(s) importado(s) com sucesso"))) << str(u.desde(marca));
}

// ---- the runs in an installation's folder -----------------------------------------

class JanelasNaInstalacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet(kVariavel))
            GTEST_SKIP() << "run by JanelasDoMes in an installation's folder";
    }
    QString instalacao() const { return QCoreApplication::applicationDirPath(); }
};

TEST_F(JanelasNaInstalacao, Municipio)
{
    if (qgetenv(kVariavel) != "municipio")
        GTEST_SKIP();
    g_demo = LeDemonstracao(instalacao());
    // What is missing is typed as empty: the windows then say what they miss.
    EXPECT_EQ(g_demo.erro, QString());
    Usuario u;
    u.gestor = {6,
                QStringLiteral("SECRETARIA MUNICIPAL DA SAUDE"),
                QStringLiteral("RUA CAIUBI"),
                QStringLiteral("PERDIZES"),
                QStringLiteral("05010000"),
                QStringLiteral("gestor@saude.sp"),
                QStringLiteral("GESTOR"),
                QStringLiteral("senha1")};
    bool principal = false;
    u.naJanelaPrincipal = [&](TfrmMainVolk &j) {
        principal = true;
        MesDoMunicipio(j, u);
    };
    const int status = u.inicia(instalacao());
    EXPECT_TRUE(principal) << str(u.mensagens.join(u'\n'));
    EXPECT_EQ(u.janelas, QStringList()) << "windows met that the month does not open";
    EXPECT_EQ(status, 0) << str(u.mensagens.join(u'\n'));
    std::printf("windows closed: %s\nmessages:\n%s\n", str(u.janelas.join(u'|')).c_str(),
                str(u.mensagens.join(u'\n')).c_str());
}

TEST_F(JanelasNaInstalacao, Estado)
{
    if (qgetenv(kVariavel) != "estado")
        GTEST_SKIP();
    Usuario u;
    u.gestor = {0,
                QStringLiteral("SECRETARIA DE ESTADO DA SAUDE"),
                QStringLiteral("RUA CAIUBI"),
                QStringLiteral("PERDIZES"),
                QStringLiteral("05010000"),
                QStringLiteral("gestor@saude.sp"),
                QStringLiteral("ESTADO"),
                QStringLiteral("senha1")};
    bool principal = false;
    const QString arquivo = QString::fromLocal8Bit(qgetenv(kVariavelArquivo));
    u.naJanelaPrincipal = [&](TfrmMainVolk &j) {
        principal = true;
        ImportacaoDoEstado(j, u, arquivo);
    };
    const int status = u.inicia(instalacao());
    EXPECT_TRUE(principal) << str(u.mensagens.join(u'\n'));
    EXPECT_EQ(u.janelas, QStringList()) << "windows met that the month does not open";
    EXPECT_EQ(status, 0) << str(u.mensagens.join(u'\n'));
    std::printf("windows closed: %s\nmessages:\n%s\n", str(u.janelas.join(u'|')).c_str(),
                str(u.mensagens.join(u'\n')).c_str());
}

// ---- the outer test -------------------------------------------------------------

// Runs the test `qual` of JanelasNaInstalacao in a copy of this program in
// the installation's folder, with the installation's Firebird configuration
// as scripts/run gives it.
Saida NaInstalacao(const QString &inst, const char *qual, const QString &arquivo = QString())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kVariavel), QString::fromLatin1(qual));
    env.insert(QString::fromLatin1(kVariavelArquivo), arquivo);
    env.insert(QStringLiteral("FIREBIRD"), inst + QStringLiteral("/firebird"));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), inst + QStringLiteral("/firebird/lock"));
    return CopiaNaInstalacao(inst, QStringLiteral("zarvo_mes_janelas"), env,
                             {QStringLiteral("--gtest_filter=JanelasNaInstalacao.*")});
}

// The installation's error log (Windows-1252, read as Latin-1): a routine
// that failed behind a window that went on says so there.
QString LogDeErros(const QString &instalacao)
{
    QFile f(QDir(instalacao).filePath(QStringLiteral("zarvo_erro.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

TEST(JanelasDoMes, TheMunicipalManagersMonthThroughTheWindowsAndTheStatesImport)
{
    testsupport::TempDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString municipio = pasta.path() + QStringLiteral("/instalacao");
    const Saida s = Layout(municipio);
    ASSERT_EQ(s.status, 0) << str(s.texto);
    const TDemonstracao demo = LeDemonstracao(municipio);
    EXPECT_EQ(demo.erro, QString());
    const Saida mes = NaInstalacao(municipio, "municipio");
    EXPECT_EQ(mes.status, 0) << str(mes.texto);
    EXPECT_EQ(LogDeErros(municipio), QString());
    const auto volk = Banco(municipio);

    // What the windows wrote: the unit, its people and links, the team,
    // everything consistent and nothing criticised, all of it sent.
    EXPECT_EQ(volk.coluna(QStringLiteral("select nome_fanta || '|' || reten_trib from lprax004")),
              QStringList{QStringLiteral("DEMONSTRACAO UBS CENTRO|10")});
    for (const TPessoa &p : demo.pessoas) {
        EXPECT_EQ(volk.coluna(QStringLiteral("select nome_prof || '|' || coalesce(cod_cns, '') from lprax018 "
                                             "where cpf_prof = '%1'").arg(p.cpf)),
                  QStringList{p.nome + u'|' + p.cns});
        EXPECT_EQ(volk.coluna(QStringLiteral("select v.cod_cbo || '|' || coalesce(v.conselhoid, '') || '|' || "
                                             "coalesce(v.n_registro, '') || '|' || coalesce(v.sg_uf_crm, '') "
                                             "from lprax021 v join lprax018 p on p.prof_id = v.prof_id "
                                             "where v.unidade_id = '%1' and p.cpf_prof = '%2'")
                                  .arg(demo.ubs, p.cpf)),
                  QStringList{p.cbo + u'|' + p.conselho + u'|' + p.registro + u'|' + p.uf});
    }
    EXPECT_EQ(volk.coluna(QStringLiteral("select count(*) from lprax038")), QStringList{QStringLiteral("4")});
    const QStringList criticas =
        volk.coluna(QStringLiteral("select ocorrencia || ' ' || campo || ' ' || identifica from trprax02"));
    EXPECT_TRUE(criticas.isEmpty()) << str(criticas.join(u'\n'));
    // The competence closed: this month open.
    EXPECT_EQ(volk.coluna(QStringLiteral("select competencia from volkhist where dt_geracao is null")),
              QStringList{QDate::currentDate().toString(QStringLiteral("yyyyMM"))});

    // The file the export wrote, taken to the state.
    const QFileInfoList arquivos = QDir(municipio).entryInfoList({QStringLiteral("VOLK*.bck")}, QDir::Files);
    ASSERT_EQ(arquivos.size(), 1) << "the movement file in the installation's export folder";
    const QString arquivo = arquivos.first().absoluteFilePath();
    const QString recebido = pasta.path() + QStringLiteral("/") + QFileInfo(arquivo).fileName();
    ASSERT_TRUE(QFile::copy(arquivo, recebido));

    const QString estado = pasta.path() + QStringLiteral("/estado");
    const Saida segunda = Layout(estado);
    ASSERT_EQ(segunda.status, 0) << str(segunda.texto);
    const Saida importacao = NaInstalacao(estado, "estado", recebido);
    EXPECT_EQ(importacao.status, 0) << str(importacao.texto);
    EXPECT_EQ(LogDeErros(estado), QString());
    const auto destino = Banco(estado);
    EXPECT_EQ(destino.coluna(QStringLiteral("select nome_fanta || '|' || codmungest from lprax004")),
              QStringList{QStringLiteral("DEMONSTRACAO UBS CENTRO|355030")});
    EXPECT_EQ(destino.coluna(QStringLiteral("select count(*) from lprax018")), QStringList{QStringLiteral("4")});
    EXPECT_EQ(destino.coluna(QStringLiteral("select count(*) from lprax021 where unidade_id = '%1'").arg(demo.ubs)),
              QStringList{QStringLiteral("4")});
    EXPECT_EQ(destino.coluna(QStringLiteral("select nm_referencia || '|' || co_equipe from lprax037")),
              QStringList{demo.dsArea + u'|' + demo.ine});
    EXPECT_EQ(destino.coluna(QStringLiteral("select count(*) from lprax038")), QStringList{QStringLiteral("4")});
}

} // namespace
