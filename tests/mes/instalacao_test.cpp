// A default installation laid out exactly as scripts/run lays one out
// (scripts/layout: the program, the databases, the reference rows and the
// demonstration set of the national bases loaded through the program's own
// reference import), then the manager's first steps through the program's
// own modules: the set-up wizard's writer for a municipal manager of São
// Paulo, the gates of the month that ask for the national bases, and the
// month itself: the demonstration UBS, its four people with their links and
// its family-health team through the write module, the full warnings and the
// full consistency through the library's windows, the export to the state,
// the closing of the competence and the import at a second installation set
// up as the state; each step failing with the program's own text.
#include "FbDatabase.h"
#include "uAtualizaArquivoReferencia.h"
#include "Folders.h"
#include "Instalacoes.h"
#include "Lotes.h"
#include "TestSupport.h"
#include "uCriptografia.h"
#include "uDlgPadrao.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmHistorico.h"
#include "uDmMain.h"
#include "uDlgInfoExport.h"
#include "uDmMov.h"
#include "uDmMovProcessos.h"
#include "uRotinasProcesso.h"
#include "uValidacao.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

namespace {

// The demonstration UBS of São Paulo and its municipal health fund, as the
// demonstration set of the national bases names them.
const QString kUbs = QStringLiteral("3550309990011");
const QString kFundo = QStringLiteral("99355030000188");

// The full warnings and the full consistency through the library's
// windows, run by a copy of this program in the installation's folder (see
// Lotes.h).
Saida Lotes(const QString &instalacao)
{
    // A hard link where the file system allows it: the program is large.
    const QString programa = QDir(instalacao).filePath(QStringLiteral("zarvo_mes_lotes"));
    QFile::remove(programa);
    if (::link(QFile::encodeName(QCoreApplication::applicationFilePath()).constData(),
               QFile::encodeName(programa).constData()) != 0
        && !QFile::copy(QCoreApplication::applicationFilePath(), programa))
        return {};
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kVariavelLotes), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(instalacao);
    p.setProgram(programa);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start();
    Saida s;
    if (!p.waitForFinished(600000)) {
        p.kill();
        p.waitForFinished();
    } else {
        s.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    s.texto = QString::fromUtf8(p.readAllStandardOutput());
    QFile::remove(programa);
    return s;
}

// The month before today's: the competence a new installation opens.
QString MesAnterior()
{
    return QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyyMM"));
}

class Instalacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pasta.isValid());
        m_instalacao = m_pasta.path() + QStringLiteral("/instalacao");
        TfrmDlgPadrao::DefineManipuladorMensagem([this](int, const QString &texto) {
            m_mensagens << texto;
            return mrOk;
        });
    }
    void TearDown() override
    {
        desliga();
        TfrmDlgPadrao::DefineManipuladorMensagem({});
        platform::setProgramDir(QString());
    }

    // The program's modules over the installation, in the program's order.
    void conecta()
    {
        platform::setProgramDir(m_instalacao);
        dm = std::make_unique<TdmMain>();
        dmMain = dm.get();
        // The program's own start: ZARVO.INI, the three databases, the folders.
        ASSERT_TRUE(dm->DataModuleCreate()) << str(log()) << str(m_mensagens.join(u'|'));
        cons = std::make_unique<TdmConsultas>(*dm);
        dmConsultas = cons.get();
        ASSERT_TRUE(cons->DataModuleCreate());
        cad = std::make_unique<TDmCadastros>();
        dmCadastros = cad.get();
        mov = std::make_unique<TdmMov>();
        dmMov = mov.get();
        hist = std::make_unique<TdmHistorico>(*dm);
        dmHistorico = hist.get();
        // Before any user exists the start runs the wizard under the
        // database account.
        dm->DefineUsuario(QString::fromLatin1(kContaBanco));
    }
    void desliga()
    {
        if (cons)
            cons->DataModuleDestroy();
        if (dm)
            dm->DataModuleDestroy();
        hist.reset();
        mov.reset();
        cad.reset();
        cons.reset();
        dm.reset();
        dmHistorico = nullptr;
        dmMov = nullptr;
        dmCadastros = nullptr;
        dmConsultas = nullptr;
        dmMain = nullptr;
    }

    // A column of the registry read on a connection of its own.
    QStringList coluna(const QString &sql)
    {
        db::Database bd;
        bd.setDatabaseName(QDir(m_instalacao).filePath(QStringLiteral("VOLK.GDB")));
        bd.setUser(QString::fromLatin1(kContaBanco));
        bd.setCharacterSet(QStringLiteral("WIN1252"));
        bd.open();
        db::Transaction tr(&bd);
        tr.start();
        db::Query q(&bd, &tr);
        q.setSql(sql);
        q.open();
        QStringList r;
        for (; !q.eof(); q.next())
            r << q.asString(0).trimmed();
        return r;
    }
    QString log() const
    {
        QFile f(QDir(m_instalacao).filePath(QStringLiteral("zarvo_erro.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // The wizard's writer for "Secretaria Municipal" of São Paulo (or, with
    // indgestor "1", for the state's "Secretaria Estadual"), with the values
    // the wizard hands it.
    bool gravaGestorMunicipal() { return gravaGestor(QStringLiteral("3")); }
    bool gravaGestor(const QString &indgestor)
    {
        QString aberta;
        cons->BuscaCompetenciaAberta(true, aberta);
        const bool estado = indgestor == u"1";
        TGestor g;
        g.cod_mun = estado ? QStringLiteral("350000") : QStringLiteral("355030");
        g.nomegestor = estado ? QStringLiteral("SECRETARIA DE ESTADO DA SAUDE")
                              : QStringLiteral("SECRETARIA MUNICIPAL DA SAUDE");
        g.logradouro = QStringLiteral("RUA CAIUBI");
        g.numero = QStringLiteral("10");
        g.bairro = QStringLiteral("PERDIZES");
        g.cep = QStringLiteral("05010000");
        g.telefone = QStringLiteral("1130000000");
        g.email = g.email_gest = QStringLiteral("gestor@saude.sp");
        g.indgestor = indgestor;
        g.indcadastr = QStringLiteral("1");
        g.indtipocad = QStringLiteral("1");
        g.responsavel = QStringLiteral("GESTOR");
        g.SenhaResponsavel = QStringLiteral("senha1");
        g.Competencia = aberta;
        const bool gravou = cad->GravaDadosGestor(g, 0);
        cons->CarregaGestor(g);
        dm->DefineUsuario(g.responsavel);
        return gravou;
    }

    // The demonstration UBS of São Paulo as the establishment editor hands
    // it to the write module: a municipal basic health unit of the
    // municipal health fund, its own legal person, from the code lists.
    TEstabelecimento ubsDemonstracao()
    {
        const QString u = dm->RetornaUsuario();
        TEstabelecimento e;
        e.unidade_id = kUbs;
        e.volk = kUbs.right(7);
        e.pfpj_ind = QStringLiteral("3");
        e.nivel_dep = QStringLiteral("1");
        e.cnpj = kFundo;
        e.r_social = QStringLiteral("DEMONSTRACAO FUNDO MUNICIPAL DE SAUDE");
        e.nome_fanta = QStringLiteral("DEMONSTRACAO UBS CENTRO");
        e.logradouro = QStringLiteral("RUA CAIUBI");
        e.numero = QStringLiteral("20");
        e.bairro = QStringLiteral("PERDIZES");
        e.cod_cep = QStringLiteral("05010000");
        e.telefone = QStringLiteral("1130000001");
        e.e_mail = QStringLiteral("ubs@saude.sp");
        e.cod_esfadm = QStringLiteral("03");
        e.cod_ativ = QStringLiteral("04");
        e.reten_trib = QStringLiteral("10");
        e.cod_natorg = QStringLiteral("01");
        e.cod_client = QStringLiteral("01");
        e.tp_unid_id = QStringLiteral("02");
        e.cod_turnat = QStringLiteral("03");
        e.sigestgest = QStringLiteral("SP");
        e.codmungest = QStringLiteral("355030");
        e.cod_mun = QStringLiteral("355030");
        e.data_atu = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        e.cd_comp_inicial = MesAnterior();
        e.cd_comp_final = QStringLiteral("999999");
        e.co_natureza_jur = QStringLiteral("1244");
        e.Fl_Adesao_Filantrop = QStringLiteral("N");
        e.tp_estab_sempre_aberto = QStringLiteral("N");
        e.usuario = u;
        TAtendimentoPrestado ambulatorial;
        ambulatorial.unidade_id = kUbs;
        ambulatorial.codatprest = QStringLiteral("02");
        ambulatorial.cod_conven = QStringLiteral("01");
        ambulatorial.usuario = u;
        e.AtendimentosPrestados = {ambulatorial};
        // Basic care under municipal management, a dental surgery, the
        // family-health strategy given by the unit itself to the public
        // system, its biological and common waste, and the account the
        // public system pays into.
        TGestao basica;
        basica.unidade_id = kUbs;
        basica.cod_prog = QStringLiteral("01");
        basica.tp_prog = QStringLiteral("1");
        basica.ind_EstMun = QStringLiteral("2");
        basica.usuario = u;
        e.Gestoes = {basica};
        TInstFisAssist odontologia;
        odontologia.unidade_id = kUbs;
        odontologia.cod_Instal = QStringLiteral("23");
        odontologia.ind_tpinst = QStringLiteral("1");
        odontologia.qtde_inst = QStringLiteral("1");
        odontologia.usuario = u;
        e.InstalacoesFisicas = {odontologia};
        TSrvEspecializado esf;
        esf.unidade_id = kUbs;
        esf.codservico = QStringLiteral("101");
        esf.cod_class = QStringLiteral("001");
        esf.cod_caract = QStringLiteral("1");
        esf.cnpjcpf = QStringLiteral("NAO INFORMADO");
        esf.d_amb = QStringLiteral("0");
        esf.d_ambwux = QStringLiteral("1");
        esf.d_hosp = QStringLiteral("0");
        esf.d_hospwux = QStringLiteral("0");
        esf.st_ativo_sn = QStringLiteral("S");
        esf.usuario = u;
        e.ServicosEspecializados = {esf};
        for (const char *codigo : {"01", "04"}) {
            TRejeito r;
            r.unidade_id = kUbs;
            r.codrejeito = QLatin1String(codigo);
            r.usuario = u;
            e.Rejeitos << r;
        }
        TContaCorrente conta;
        conta.unidade_id = kUbs;
        conta.cod_banco = QStringLiteral("104");
        conta.num_agenc = QStringLiteral("0235");
        conta.conta_cc = QStringLiteral("0060000012");
        conta.usuario = u;
        e.ContasCorrentes = {conta};
        return e;
    }

    // A demonstration person of São Paulo as the professional editor hands
    // him over: the key from the CPF, one link at the UBS.
    TProfissional pessoaDemonstracao(const QString &nome, const QString &cpf, const QString &cns,
                                     const QString &cbo, const QString &conselho, const QString &registro)
    {
        TProfissional p;
        p.prof_id = p.prof_idNovo = cpf.rightJustified(16, u'0');
        p.cpf_prof = cpf;
        p.cod_cns = cns;
        p.nome_prof = nome;
        p.nome_mae = QStringLiteral("DEMONSTRACAO MAE");
        p.data_nasc = QStringLiteral("10/05/1980");
        p.cod_mun = QStringLiteral("355030");
        p.sexo = QStringLiteral("F");
        p.ind_nacio = QStringLiteral("1");
        p.cd_raca = QStringLiteral("03");
        p.cd_pais = QStringLiteral("010");
        p.logradouro = QStringLiteral("RUA CAIUBI");
        p.numero = QStringLiteral("30");
        p.bairrodist = QStringLiteral("PERDIZES");
        p.cod_cep = QStringLiteral("05010000");
        p.cod_mun_res = QStringLiteral("355030");
        p.uf_res = QStringLiteral("SP");
        // The schooling the occupation asks for, and the identity card.
        p.codescolar = cbo.startsWith(u'2') ? QStringLiteral("08") : QStringLiteral("06");
        p.num_ident = QStringLiteral("99") + cpf.left(7);
        p.codorgemis = QStringLiteral("10");
        p.sigla_est = QStringLiteral("SP");
        p.dtemiident = QStringLiteral("10/05/1998");
        p.usuario = dm->RetornaUsuario();
        p.data_atu = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        TVinculoProf v;
        v.unidade_id = kUbs;
        v.prof_id = p.prof_id;
        v.cod_cbo = cbo;
        v.ind_vinc = QStringLiteral("010101");
        v.tp_wux_nao_wux = QStringLiteral("S");
        v.cg_horaamb = QStringLiteral("40");
        v.cghorahosp = QStringLiteral("0");
        v.cghoraoutr = QStringLiteral("0");
        // The occupation's council as the editor's check asks for it: the
        // council of medicine with the CRM, the nursing council.
        if (!conselho.isEmpty()) {
            v.conselhoid = conselho;
            v.n_registro = registro;
            v.sg_uf_crm = QStringLiteral("SP");
        }
        v.tp_preceptor = QStringLiteral("2");
        v.tp_residente = QStringLiteral("2");
        v.dt_entrada = QDate::currentDate().addMonths(-1).toString(QStringLiteral("01/MM/yyyy"));
        v.usuario = p.usuario;
        v.data_atu = p.data_atu;
        p.Vinculos = {v};
        return p;
    }

    testsupport::TempDir m_pasta;
    QString m_instalacao;
    QStringList m_mensagens;
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;
    std::unique_ptr<TDmCadastros> cad;
    std::unique_ptr<TdmMov> mov;
    std::unique_ptr<TdmHistorico> hist;
};

TEST_F(Instalacao, LaysOutTheDemonstrationBasesThroughTheReferenceImportAndOpensTheMonth)
{
    const Saida s = Layout(m_instalacao);
    ASSERT_EQ(s.status, 0) << str(s.texto);
    for (const char *base : {"Profissionais Brasil", "Equipes Brasil", "VOLK Válidos/Expirados",
                             "Natureza Jurídica  /  ONG/OS/OSCIP"})
        EXPECT_TRUE(s.texto.contains(QStringLiteral("Arquivo %1 atualizado com sucesso").arg(QString::fromUtf8(base))))
            << base << "\n" << str(s.texto);

    conecta();
    // The competence a new installation opens, which the wizard then shows.
    QString competencia;
    cons->BuscaCompetenciaAtual(false, competencia);
    EXPECT_EQ(competencia, MesAnterior());
    ASSERT_TRUE(gravaGestorMunicipal()) << str(log()) << str(m_mensagens.join(u'|'));
    QString uf;
    cons->RetornaUfGestor(uf);
    EXPECT_EQ(uf, QStringLiteral("SP"));

    // The national bases the professional editor, the warnings and the
    // export ask for, loaded and current.
    EXPECT_TRUE(cons->BaseCrmCarregada());
    EXPECT_TRUE(cons->BaseProfEquipesCarregada());
    for (const char *codigo : {"01", "02", "04", "07"}) {
        QString mensagem;
        EXPECT_TRUE(cons->VerificaAtualizacaoBaseWeb(QString::fromLatin1(codigo), mensagem))
            << codigo << ": " << str(mensagem);
        EXPECT_EQ(mensagem, QString()) << codigo;
    }
    // What the import routines loaded: the demonstration people and
    // establishments of both municipalities, named as such.
    const QStringList medicos = coluna(QStringLiteral("select no_medico from nprax076 order by sg_uf_crm, nu_crm"));
    EXPECT_EQ(medicos, (QStringList{QStringLiteral("DEMONSTRACAO MEDICA RJ"),
                                    QStringLiteral("DEMONSTRACAO EQUIPE NACIONAL MEDICA RJ"),
                                    QStringLiteral("DEMONSTRACAO MEDICA SP"),
                                    QStringLiteral("DEMONSTRACAO EQUIPE NACIONAL MEDICA SP")}));
    EXPECT_EQ(coluna(QStringLiteral("select nu_cpf from nprax076 where nu_crm = '900001' and sg_uf_crm = 'SP'")),
              QStringList{QStringLiteral("90000101877")});
    EXPECT_EQ(coluna(QStringLiteral("select distinct cod_mun from lprax048 order by 1")),
              (QStringList{QStringLiteral("330455"), QStringLiteral("355030")}));
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from lprax057 where status_estab = '1' and competencia = '")
                     + competencia + QLatin1Char('\'')),
              QStringList{QStringLiteral("4")});
    EXPECT_EQ(coluna(QStringLiteral("select co_natureza_jur from nprax086 where nu_cnpj = '99355030000188'")),
              QStringList{QStringLiteral("1244")});
    // What PESSOAS.txt gives the user for the windows passes the windows'
    // own checks: the team's identifier and the agency and account digits,
    // each person's council for the occupation, the segment and area of the
    // team of the national list.
    {
        QFile f(QDir(m_instalacao).filePath(QStringLiteral("demonstracao/PESSOAS.txt")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QMap<QString, QStringList> valores;
        int pessoas = 0;
        for (const QString &l : QString::fromUtf8(f.readAll()).split(u'\n')) {
            const QStringList c = l.split(u'\t');
            if (c.size() < 4 || c[0] != u"355030")
                continue;
            valores.insert(c[1], c.mid(2));
            if (c.size() == 7 && !c[2].contains(QStringLiteral("EQUIPE NACIONAL"))) {
                ++pessoas;
                SCOPED_TRACE(str(l));
                const QString conselho = c[5] == u"-" ? QString() : c[5];
                EXPECT_TRUE(conselho == u"71" ? cons->ExisteConselhoCbo(c[1], conselho)
                                              : cons->ValidaConselhoCbo(c[1], conselho));
                EXPECT_EQ(coluna(QStringLiteral("select count(*) from nprax033 where codorgemis = '%1'").arg(conselho)),
                          QStringList{conselho.isEmpty() ? QStringLiteral("0") : QStringLiteral("1")});
            }
        }
        EXPECT_EQ(pessoas, 4);
        EXPECT_TRUE(ValidaCodigoEquipe(valores.value(QStringLiteral("INE")).value(1))) << str(valores.value(QStringLiteral("INE")).join(u'|'));
        const QStringList agencia = valores.value(QStringLiteral("AGENCIA")), conta = valores.value(QStringLiteral("CONTA"));
        ASSERT_EQ(agencia.size(), 3);
        ASSERT_EQ(conta.size(), 3);
        EXPECT_EQ(agencia[0], QStringLiteral("001"));
        EXPECT_TRUE(ValidaDVAgencia(agencia[1]));
        EXPECT_EQ(conta.mid(0, 2), agencia.mid(0, 2));
        EXPECT_TRUE(ValidaDVConta(conta[2]));
        EXPECT_EQ(coluna(QStringLiteral("select cd_segmento || '|' || cod_area from lprax060 where cod_mun = '355030'")),
                  QStringList{valores.value(QStringLiteral("SEGMENTO")).value(1) + u'|'
                              + valores.value(QStringLiteral("AREA")).value(1)});
        EXPECT_EQ(valores.value(QStringLiteral("MICROAREA")).value(1), QStringLiteral("01"));
    }
    EXPECT_TRUE(log().isEmpty()) << str(log());
    const QStringList stamps = coluna(QStringLiteral("select dt_ultima_atualizacao from cprax001 order by codigo_arquivo"));
    desliga();

    // Laid out again: the program and its settings as before, the loaded
    // bases left as they are.
    const Saida outra = Layout(m_instalacao);
    ASSERT_EQ(outra.status, 0) << str(outra.texto);
    EXPECT_FALSE(outra.texto.contains(QStringLiteral("atualizado com sucesso"))) << str(outra.texto);
    EXPECT_TRUE(outra.texto.contains(QStringLiteral("Profissionais Brasil: already loaded"))) << str(outra.texto);
    EXPECT_EQ(coluna(QStringLiteral("select dt_ultima_atualizacao from cprax001 order by codigo_arquivo")), stamps);
}

TEST_F(Instalacao, RunsTheMunicipalManagersMonth)
{
    const Saida s = Layout(m_instalacao);
    ASSERT_EQ(s.status, 0) << str(s.texto);
    conecta();
    ASSERT_TRUE(gravaGestorMunicipal()) << str(log()) << str(m_mensagens.join(u'|'));

    // Every other code the month uses is offered by the installation's lists.
    for (const char *sql : {"select count(*) from nprax012 where cod_prog = '01' and tp_prog = '1'",
                            "select count(*) from nprax021 where cod_instal = '23' and ind_tpinst = '1'",
                            "select count(*) from nprax018 where codservico = '101' and codclaserv = '001'",
                            "select count(*) from nprax014 where codrejeito in ('01', '04')",
                            "select count(*) from lprax023 where cod_banco = '104'",
                            "select count(*) from nprax031 where codescolar in ('06', '08')",
                            "select count(*) from nprax033 where codorgemis in ('10', '71')",
                            "select count(*) from nprax004 where codatprest = '02'",
                            "select count(*) from nprax003 where cod_conven = '01'"}) {
        const QString n = coluna(QLatin1String(sql)).value(0);
        EXPECT_TRUE(n == u"1" || n == u"2") << sql;
    }

    // The establishment editor offers the dental surgery among the outpatient
    // installations and basic care among the outpatient activities.
    {
        QStringList codigos{QStringLiteral("99"), QStringLiteral("1")}, nomes;
        cons->CarregaCombo(1001290, codigos, nomes);
        EXPECT_EQ(nomes, QStringList{QStringLiteral("23-ODONTOLOGIA")});
        // The combos of the establishment and professional editors that the
        // month passes: tax retention, hierarchy level, street type, the
        // councils of the links.
        const struct {
            int lista;
            const char *item;
        } combos[] = {{1001080, "10-ESTABELECIMENTO PUBLICO"},
                      {1001120, "01-PAB-PABA"},
                      {1002090, "081-RUA"},
                      {1002040, "71-CONSELHO REGIONAL DE MEDICINA"},
                      {1002040, "66-CONSELHO REGIONAL DE ENFERMAGEM"}};
        for (const auto &c : combos) {
            QStringList codigosCombo, nomesCombo;
            cons->CarregaCombo(c.lista, codigosCombo, nomesCombo);
            EXPECT_TRUE(nomesCombo.contains(QString::fromUtf8(c.item))) << c.lista << " " << c.item;
        }
        QStringList programas;
        cons->CarregaListaProgramas(QString(), QStringLiteral("1"), programas);
        EXPECT_TRUE(programas.contains(QStringLiteral("101ATENCAO BASICA"))) << str(programas.join(u'|'));
    }

    // The establishment, saved as the establishment editor saves an inclusion.
    const QList<TInfoExclusao> nenhuma;
    ASSERT_TRUE(cad->GravaDadosEstabelecimento(1, ubsDemonstracao(), false, &nenhuma, false, QString(), false))
        << str(log()) << str(m_mensagens.join(u'|'));
    EXPECT_EQ(coluna(QStringLiteral("select nome_fanta from lprax004")),
              QStringList{QStringLiteral("DEMONSTRACAO UBS CENTRO")});

    // The four demonstration people with their links at the UBS, on the
    // occupations and the link type the code lists offer.
    const struct {
        const char *nome, *cpf, *cns, *cbo, *conselho, *registro;
    } pessoas[] = {
        {"DEMONSTRACAO MEDICA SP", "90000101877", "735503000000103", "225142", "71", "900001"},
        {"DEMONSTRACAO ENFERMEIRA SP", "90000202800", "735503000000200", "223565", "66", "900002"},
        {"DEMONSTRACAO TECNICA DE ENFERMAGEM SP", "90000303828", "735503000000308", "322245", "66", "900003"},
        {"DEMONSTRACAO AGENTE COMUNITARIA SP", "90000404853", "735503000000405", "515105", "", ""},
    };
    // The link type and the team type the installation offers.
    EXPECT_EQ(coluna(QStringLiteral("select st_habilitado from nprax058 where ind_vinc = '010101'")),
              QStringList{QStringLiteral("S")});
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from nprax046 where tp_equipe = '01'")),
              QStringList{QStringLiteral("1")});
    for (const auto &p : pessoas) {
        EXPECT_EQ(coluna(QStringLiteral("select count(*) from nprax026 where cod_cbo = '%1'").arg(QLatin1String(p.cbo))),
                  QStringList{QStringLiteral("1")}) << p.cbo;
        ASSERT_TRUE(cad->GravaDadosProfissional(
            1, pessoaDemonstracao(QLatin1String(p.nome), QLatin1String(p.cpf), QString(), QLatin1String(p.cbo),
                                  QLatin1String(p.conselho), QLatin1String(p.registro)),
            false, false, false, nullptr))
            << p.nome << "\n" << str(log()) << str(m_mensagens.join(u'|'));
    }
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from lprax021 where unidade_id = '%1' and ind_vinc = '010101'")
                         .arg(kUbs)),
              QStringList{QStringLiteral("4")});
    // The editor takes no CNS by hand: the demonstration professional lists,
    // loaded again now that the people are registered, give them theirs.
    {
        const QString arquivo = QDir(m_instalacao).filePath(
            QStringLiteral("demonstracao/Profissionais_Brasil_SP_%1.zip").arg(MesAnterior()));
        QTemporaryDir pasta(QDir(dm->RetornaPastaTemporaria()).filePath(QStringLiteral("referencia-XXXXXX")));
        ASSERT_TRUE(pasta.isValid());
        ASSERT_TRUE(dm->ProcessaZip(0, arquivo, pasta.path(), QString(), {})) << str(arquivo);
        QString dataHora, aviso;
        ASSERT_TRUE(ValidaArquivosLista(5002000, pasta.path(), dataHora, aviso)) << str(aviso);
        mov->DefinePastaTrabalho(pasta.path() + QLatin1Char('/'));
        TExecucaoProcesso carga;
        carga.Codigo = 5002000;
        carga.Parametros = QStringList(4, QString());
        RegistraRotinasReferencia();
        const TRotinaProcesso rotina = RotinaProcesso(5002000);
        ASSERT_TRUE(rotina);
        const bool carregou = rotina(carga);
        mov->DefinePastaTrabalho(QString());
        ASSERT_TRUE(carregou) << str(log()) << str(m_mensagens.join(u'|'));
    }
    for (const auto &p : pessoas)
        EXPECT_EQ(coluna(QStringLiteral("select cod_cns from lprax018 where cpf_prof = '%1'").arg(QLatin1String(p.cpf))),
                  QStringList{QLatin1String(p.cns)})
            << p.nome;
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from tprax004")), QStringList{QStringLiteral("0")});

    // The family-health team (type 01) of area 0001 with its minimum members.
    TEquipe equipe;
    equipe.cod_mun = QStringLiteral("355030");
    equipe.cod_area = QStringLiteral("0001");
    equipe.unidade_id = kUbs;
    equipe.tp_equipe = QStringLiteral("01");
    // The team's national identifier that PESSOAS.txt gives.
    equipe.co_equipe = QStringLiteral("0935503013");
    equipe.nm_referencia = QStringLiteral("DEMONSTRACAO EQUIPE SAUDE DA FAMILIA");
    equipe.dt_ativacao = QDate::currentDate().addMonths(-1).toString(QStringLiteral("01/MM/yyyy"));
    equipe.tp_pop_assist_geral = QStringLiteral("1");
    equipe.usuario = dm->RetornaUsuario();
    equipe.data_atu = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    int microarea = 0;
    for (const auto &p : pessoas) {
        TProfEquipe m;
        m.unidade_id = kUbs;
        m.prof_id = QString::fromLatin1(p.cpf).rightJustified(16, u'0');
        m.cod_cbo = QLatin1String(p.cbo);
        m.ind_vinc = QStringLiteral("010101");
        m.tp_wux_nao_wux = QStringLiteral("S");
        m.fl_equipeminima = QStringLiteral("1");
        if (m.cod_cbo == QLatin1String("515105"))
            m.microarea = QStringLiteral("%1").arg(++microarea, 2, 10, QLatin1Char('0'));
        m.dt_entrada = equipe.dt_ativacao;
        m.usuario = equipe.usuario;
        m.data_atu = equipe.data_atu;
        equipe.Profissionais << m;
    }
    QString seq;
    ASSERT_TRUE(cad->GravaDadosEquipe(1, QString(), QString(), QString(), seq, equipe))
        << str(log()) << str(m_mensagens.join(u'|'));
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from lprax038 where cod_mun = '355030' and cod_area = '0001' "
                                    "and seq_equipe = '%1'").arg(seq)),
              QStringList{QStringLiteral("4")});
    EXPECT_TRUE(log().isEmpty()) << str(log());

    // Movimento → Advertência Completa, then Consistência Completa, each
    // run on the whole base from its window.
    desliga();
    const Saida lotes = Lotes(m_instalacao);
    ASSERT_EQ(lotes.status, 0) << str(lotes.texto);
    // Both windows ran their batch and no gate refused the consistency (the
    // first full run, after the warnings): nothing but the two windows.
    const QStringList linhas = lotes.texto.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2) << str(lotes.texto);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("T frmAdvertencia\t"))) << str(lotes.texto);
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("T frmRozorovencia\t"))) << str(lotes.texto);
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("Profissionais Consistidos              4"))) << str(lotes.texto);
    // Nothing criticised: the establishment, its people's links and the
    // team are consistent.
    const QStringList criticas =
        coluna(QStringLiteral("select ocorrencia || ' ' || campo || ' ' || identifica from trprax02"));
    EXPECT_TRUE(criticas.isEmpty()) << str(criticas.join(u'\n'));
    EXPECT_EQ(coluna(QStringLiteral("select distinct statusmov from lprax004")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(coluna(QStringLiteral("select distinct statusmov from lprax018")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(coluna(QStringLiteral("select distinct statusmov from lprax037")), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(log().isEmpty()) << str(log());

    // Movimento → Exportação: the gates the main window passes first, the
    // export wizard to the state ("Secretaria Estadual", "Movimento", the
    // installation's export folder), then the export process.
    conecta();
    dm->DefineUsuario(QStringLiteral("GESTOR"));
    EXPECT_TRUE(cons->BaseProfEquipesCarregada());
    for (const char *codigo : {"01", "02", "04", "07"}) {
        QString mensagem;
        EXPECT_TRUE(cons->VerificaAtualizacaoBaseWeb(QString::fromLatin1(codigo), mensagem)) << str(mensagem);
    }
    TInfoExport pedido;
    {
        TfrmDlgInfoExport assistente;
        assistente.suiBtnGravar->click();
        ASSERT_FALSE(assistente.rdbGestores.isEmpty());
        EXPECT_EQ(assistente.rdbGestores.first()->text(), QStringLiteral("Secretaria Estadual"));
        assistente.rdbGestores.first()->setChecked(true);
        assistente.suiBtnGravar->click();
        EXPECT_TRUE(assistente.rdbMovimento->isChecked());
        for (int pagina = 2; pagina <= 4; ++pagina)
            assistente.suiBtnGravar->click();
        EXPECT_EQ(assistente.result(), int(mrOk)) << str(m_mensagens.join(u'|'));
        assistente.PegaInfoExport(pedido);
    }
    ASSERT_EQ(pedido.CodDestino, QStringLiteral("1")) << str(m_mensagens.join(u'|'));
    RegistraProcessosMovimento();
    TExecucaoProcesso exportacao;
    exportacao.Codigo = 3001000;
    exportacao.InfoExport = &pedido;
    const bool exportou = RotinaProcesso(3001000)(exportacao);
    ASSERT_TRUE(exportou) << str(exportacao.Erro) << str(log());
    EXPECT_EQ(pedido.QtdEstabelecimentos, 1);
    const QString arquivo = QDir(pedido.PastaExportacao).filePath(pedido.NomeArquivo + pedido.Extensao);
    ASSERT_TRUE(QFile::exists(arquivo)) << str(arquivo);
    // What went is stamped as sent.
    EXPECT_EQ(coluna(QStringLiteral("select distinct statusmov from lprax004")), QStringList{QStringLiteral("3")});
    EXPECT_TRUE(log().isEmpty()) << str(log());
    // Kept aside: the state's installation receives it.
    const QString recebido = m_pasta.path() + QStringLiteral("/") + QFileInfo(arquivo).fileName();
    ASSERT_TRUE(QFile::copy(arquivo, recebido));

    // Outros → Fechar Competência: the closing process on the
    // competences the main window finds, the month before today's closed
    // and this month opened.
    QString fechada, aberta;
    ASSERT_TRUE(cons->BuscaCompetenciasFechamento(fechada, aberta)) << str(log());
    EXPECT_EQ(aberta, MesAnterior());
    dm->DefineCompetenciaFechada(fechada);
    dm->DefineCompetenciaAberta(aberta);
    RegistraProcessosHistorico();
    TExecucaoProcesso fechamento;
    fechamento.Codigo = 7000100;
    const bool fechou = RotinaProcesso(7000100)(fechamento);
    RemoveRotinaProcesso(7000100);
    ASSERT_TRUE(fechou) << str(fechamento.Erro) << str(log());
    QString vigente;
    cons->BuscaCompetenciaAberta(true, vigente);
    EXPECT_EQ(vigente, QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    EXPECT_TRUE(log().isEmpty()) << str(log());
    desliga();

    // A second default installation, set up as the state's manager, takes
    // the file in through Movimento → Importação: the archive checked as the
    // import window checks it when added, then the complete import.
    m_instalacao = m_pasta.path() + QStringLiteral("/estado");
    const Saida segunda = Layout(m_instalacao);
    ASSERT_EQ(segunda.status, 0) << str(segunda.texto);
    conecta();
    ASSERT_TRUE(gravaGestor(QStringLiteral("1"))) << str(log()) << str(m_mensagens.join(u'|'));
    TArquivoImportacao entrada;
    entrada.Arquivo = recebido;
    int recusa = 0;
    ASSERT_TRUE(mov->ValidaArquivoImportacao(entrada, recusa)) << recusa << " " << str(mov->CausaImportacao());
    QDateTime quando;
    const int importou = mov->ImportaMovimento(nullptr, nullptr, quando, {entrada}, QStringLiteral("E"), nullptr);
    QString motivo;
    TdmMov::MensagemErroImportacao(importou, motivo);
    ASSERT_EQ(importou, 0) << str(motivo) << " " << str(mov->CausaImportacao()) << str(log());
    // The state now holds the municipality's establishment, its people,
    // their links and the team with its members.
    EXPECT_EQ(coluna(QStringLiteral("select nome_fanta || '|' || codmungest from lprax004")),
              QStringList{QStringLiteral("DEMONSTRACAO UBS CENTRO|355030")});
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from lprax018")), QStringList{QStringLiteral("4")});
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from lprax021 where unidade_id = '%1'").arg(kUbs)),
              QStringList{QStringLiteral("4")});
    EXPECT_EQ(coluna(QStringLiteral("select nm_referencia from lprax037")),
              QStringList{QStringLiteral("DEMONSTRACAO EQUIPE SAUDE DA FAMILIA")});
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from lprax038")), QStringList{QStringLiteral("4")});
    EXPECT_TRUE(log().isEmpty()) << str(log());
}

} // namespace
