// A default installation laid out exactly as scripts/run lays one out
// (scripts/layout: the program, the databases, the reference rows and the
// demonstration set of the national bases loaded through the program's own
// reference import), then the manager's first steps through the program's
// own modules: the set-up wizard's writer for a municipal manager of São
// Paulo, and the gates of the month that ask for the national bases, each
// failing with the program's own text.
#include "FbDatabase.h"
#include "Folders.h"
#include "TestSupport.h"
#include "uCriptografia.h"
#include "uDlgPadrao.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmHistorico.h"
#include "uDmMain.h"
#include "uDmMov.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <memory>

namespace {

inline std::string str(const QString &s) { return s.toStdString(); }

const QString kFonte = QStringLiteral(ZARVO_FIXTURES_DIR "/../..");

// What scripts/layout printed and how it ended.
struct Saida {
    int status = -1;
    QString texto;
};

Saida Layout(const QString &instalacao)
{
    QProcess p;
    p.setProgram(QStringLiteral("bash"));
    p.setArguments({kFonte + QStringLiteral("/scripts/layout"), QStringLiteral(ZARVO_BINARY_DIR), instalacao});
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
    Saida s;
    if (!p.waitForFinished(600000)) {
        p.kill();
        p.waitForFinished();
        s.texto = QStringLiteral("scripts/layout did not end");
        return s;
    }
    s.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.texto = QString::fromLocal8Bit(p.readAll());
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
        const struct {
            db::Database *bd;
            const char *nome;
        } bases[] = {{&dm->ibDbMain, "VOLK.GDB"}, {&dm->ibDbHistorico, "VOLKH.GDB"}, {&dm->ibDbCep, "CEP.GDB"}};
        for (const auto &b : bases) {
            b.bd->setDatabaseName(QDir(m_instalacao).filePath(QLatin1String(b.nome)));
            b.bd->setUser(QString::fromLatin1(kContaBanco));
            b.bd->setPassword(SenhaContaBanco());
            b.bd->setCharacterSet(QStringLiteral("WIN1252"));
            b.bd->open();
        }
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

    // The wizard's writer for "Secretaria Municipal" of São Paulo, with
    // the values the wizard hands it.
    bool gravaGestorMunicipal()
    {
        QString aberta;
        cons->BuscaCompetenciaAberta(true, aberta);
        TGestor g;
        g.cod_mun = QStringLiteral("355030");
        g.nomegestor = QStringLiteral("SECRETARIA MUNICIPAL DA SAUDE");
        g.logradouro = QStringLiteral("RUA CAIUBI");
        g.numero = QStringLiteral("10");
        g.bairro = QStringLiteral("PERDIZES");
        g.cep = QStringLiteral("05010000");
        g.telefone = QStringLiteral("1130000000");
        g.email = g.email_gest = QStringLiteral("gestor@saude.sp");
        g.indgestor = QStringLiteral("3");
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
