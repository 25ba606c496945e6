// A default installation laid out exactly as scripts/run lays one out
// (scripts/layout: the program, the databases, the reference rows and the
// demonstration set of the national bases loaded through the program's own
// reference import), then the manager's first steps through the program's
// own modules: the set-up wizard's writer for a municipal manager of São
// Paulo, the gates of the month that ask for the national bases, and what
// PESSOAS.txt gives the user checked against the windows' own checks. The
// month itself goes through the windows (janelas_test.cpp).
#include "FbDatabase.h"
#include "Folders.h"
#include "Instalacoes.h"
#include "TestSupport.h"
#include "uCriptografia.h"
#include "uDlgPadrao.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmHistorico.h"
#include "uDmMain.h"
#include "uDmMov.h"
#include "uValidacao.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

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
    QStringList coluna(const QString &sql) { return Banco(m_instalacao).coluna(sql); }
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
    // Under the mode most systems give new files (0644), the new databases
    // and the accounts' database are still their owner's alone.
    const mode_t antes = ::umask(022);
    const Saida s = Layout(m_instalacao);
    ::umask(antes);
    ASSERT_EQ(s.status, 0) << str(s.texto);
    for (const char *arquivo : {"VOLK.GDB", "VOLKH.GDB", "CEP.GDB", "firebird/security3.fdb"})
        EXPECT_EQ(QFileInfo(QDir(m_instalacao).filePath(QLatin1String(arquivo))).permissions() & 0x7077,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            << arquivo;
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

} // namespace
