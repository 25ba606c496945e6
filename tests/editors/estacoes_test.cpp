// Two stations of one installation on one establishment, both attached
// through the Firebird server: this editor on station 1A2B3C4D, and a second
// station 0000000B with its own program folder and its own modules (the
// read with its in-use mark, the save), on which the same user is logged in.
#include "GravacaoFixture.h"

#include "Folders.h"
#include "InstallSettings.h"
#include "PastaPrograma.h"
#include "uDlgPadrao.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString kGravado = QStringLiteral("Gravação efetuada.");
const QString kVolk = QStringLiteral("2077345");
const QString kChave = QStringLiteral("3550302077345");
const QString kEstacaoB = QStringLiteral("0000000B");

} // namespace

class DuasEstacoes : public ::testing::Test, public GravacaoBase {
protected:
    void SetUp() override
    {
        iniciaEditor(testsupport::Engine::Server);
        executa(QStringLiteral("update or insert into nprax008 (cod_natorg, descricao) values "
                               "('01', 'ADMINISTRACAO DIRETA')"));
        f->CarregaComboCodigos(f->cmbNatOrg, 1001090);
        gravaEstabelecimento(kVolk, QStringLiteral("HOSPITAL SAO JOSE"));

        // The second station: its key, its attachment, its login.
        m_pastaB.write(QStringLiteral("INSTALACAO.INI"), "[Estacao]\r\nChave=" + kEstacaoB.toLatin1() + "\r\n");
        comoB([this] {
            m_dmB = std::make_unique<TdmMain>();
            dmMain = m_dmB.get();
            testsupport::abreBasesPrograma(*m_dmB, pasta(), testsupport::Engine::Server);
            m_dmB->CarregaListaUsuarios();
            ASSERT_TRUE(m_dmB->ValidaUsuario(QString::fromLatin1(kUsuarioTeste), QString::fromLatin1(kSenhaTeste)));
            m_consB = std::make_unique<TdmConsultas>(*m_dmB);
            m_cadB = std::make_unique<TDmCadastros>(*m_dmB);
            m_movB = std::make_unique<TdmMov>();
            m_histB = std::make_unique<TdmHistorico>(*m_dmB);
            m_consB->MarcaUsuarioEmUso = [](const QString &volk, bool libera, QString &usuarioEmUso) {
                return dmMov && dmMov->MarcaUsuarioEmUso(volk, libera, usuarioEmUso);
            };
            TGestor gestor;
            ASSERT_TRUE(m_consB->CarregaGestor(gestor));
            m_consB->AtribuiGestor(gestor);
        });
    }
    void TearDown() override
    {
        comoB([this] {
            m_histB.reset();
            m_movB.reset();
            m_cadB.reset();
            m_consB.reset();
            m_dmB.reset();
        });
        encerraEditor();
    }

    // Runs `passo` as the second station: its folder (and so its key) and
    // its modules in place of this station's.
    void comoB(const std::function<void()> &passo)
    {
        TdmMain *main = dmMain;
        TdmConsultas *consultas = dmConsultas;
        TDmCadastros *cadastros = dmCadastros;
        TdmMov *movimento = dmMov;
        TdmHistorico *historico = dmHistorico;
        m_pastaB.activate();
        platform::reloadInstallSettings();
        dmMain = m_dmB.get();
        dmConsultas = m_consB.get();
        dmCadastros = m_cadB.get();
        dmMov = m_movB.get();
        dmHistorico = m_histB.get();
        passo();
        dmMain = main;
        dmConsultas = consultas;
        dmCadastros = cadastros;
        dmMov = movimento;
        dmHistorico = historico;
        platform::setProgramDir(pasta());
        platform::reloadInstallSettings();
    }
    // The second station opens the establishment for Alterar: the record
    // it reads (the holder's name in NmUsuarioEmUso when it did not get it).
    TEstabelecimento abreEmB()
    {
        TEstabelecimento e;
        comoB([&] { e = m_consB->CarregaEstabelecimentoPorId(kChave, 2, false); });
        return e;
    }
    // The second station saves the record with another name.
    bool gravaEmB(TEstabelecimento e, const QString &nome)
    {
        bool ok = false;
        comoB([&] {
            e.nome_fanta = nome;
            ok = m_cadB->GravaDadosEstabelecimento(2, e, false, nullptr, false, QString(), false);
        });
        return ok;
    }
    QString nome() { return valor1(QStringLiteral("select nome_fanta from lprax004 where volk = :p"), kVolk); }
    QString estacaoEmUso()
    {
        return valor1(QStringLiteral("select EstacaoEmUso from lprax004 where volk = :p"), kVolk).trimmed();
    }

    testsupport::ProgramFolder m_pastaB;
    std::unique_ptr<TdmMain> m_dmB;
    std::unique_ptr<TdmConsultas> m_consB;
    std::unique_ptr<TDmCadastros> m_cadB;
    std::unique_ptr<TdmMov> m_movB;
    std::unique_ptr<TdmHistorico> m_histB;
};

TEST_F(DuasEstacoes, TheSameUserOnTwoStationsIsToldAndNoSaveOverwritesTheOther)
{
    const QString usuario = QString::fromLatin1(kUsuarioTeste);

    // Station B opens it first: this editor's Alterar says who holds it,
    // shows nothing and leaves B's mark alone.
    const TEstabelecimento b = abreEmB();
    ASSERT_EQ(b.unidade_id, kChave);
    EXPECT_EQ(b.NmUsuarioEmUso, QString()) << "B holds it";
    EXPECT_EQ(estacaoEmUso(), kEstacaoB);
    mensagens.clear();
    abre(f->suiBtnAlt, kChave);
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.first().first, 3);
    EXPECT_EQ(mensagens.first().second,
              QStringLiteral("ATENÇÃO : \r\rESTABELECIMENTO EM USO PELO MESMO USUÁRIO (") + usuario
                  + QStringLiteral(") EM OUTRA ESTAÇÃO.\r\rO estabelecimento não pode ser alterado nem excluído "
                                   "enquanto estiver em uso."));
    EXPECT_EQ(f->OperacaoAtual(), 0);
    EXPECT_EQ(f->edtNomeFantasia->text(), QString());
    EXPECT_EQ(emUso(kVolk), usuario);
    EXPECT_EQ(estacaoEmUso(), kEstacaoB);

    // Excluir is refused the same way: nothing asked, nothing deleted.
    mensagens.clear();
    abre(f->suiBtnExc, kChave);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from lprax004")), QStringLiteral("1"));
    for (const auto &m : mensagens)
        EXPECT_NE(m.first, 4) << "asked: " << m.second.toStdString();

    // B saves and so frees it; this editor then opens it.
    ASSERT_TRUE(gravaEmB(b, QStringLiteral("HOSPITAL B")));
    EXPECT_EQ(emUso(kVolk), QString());
    abre(f->suiBtnAlt, kChave);
    ASSERT_EQ(f->OperacaoAtual(), 2);
    EXPECT_EQ(f->edtNomeFantasia->text(), QStringLiteral("HOSPITAL B"));
    EXPECT_EQ(estacaoEmUso(), QStringLiteral("1A2B3C4D"));
    Digita(f->edtNomeFantasia, QStringLiteral("HOSPITAL A"));

    // B, the same user, is told who holds it; its save is refused, naming
    // the holder, and writes nothing.
    const TEstabelecimento b2 = abreEmB();
    EXPECT_EQ(b2.NmUsuarioEmUso, usuario);
    EXPECT_FALSE(gravaEmB(b2, QStringLiteral("HOSPITAL B2")));
    EXPECT_EQ(m_cadB->UsuarioEmUso(), usuario);
    EXPECT_EQ(m_cadB->EstacaoEmUso(), QStringLiteral("1A2B3C4D"));
    EXPECT_EQ(nome(), QStringLiteral("HOSPITAL B"));

    // This station's change is kept, and the editor, still on it, holds it
    // again: B's next save is refused too.
    mensagens.clear();
    grava();
    EXPECT_TRUE(textos().contains(kGravado)) << textos().join(u'|').toStdString() << log().toStdString();
    EXPECT_EQ(nome(), QStringLiteral("HOSPITAL A"));
    EXPECT_EQ(estacaoEmUso(), QStringLiteral("1A2B3C4D"));
    EXPECT_FALSE(gravaEmB(b2, QStringLiteral("HOSPITAL B2")));
    EXPECT_EQ(nome(), QStringLiteral("HOSPITAL A"));

    // B's release leaves this station's mark; this station's Cancelar frees it.
    comoB([] { EXPECT_TRUE(dmMov->MarcaUsuarioEmUso(kVolk, true)); });
    EXPECT_EQ(estacaoEmUso(), QStringLiteral("1A2B3C4D"));
    QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton);
    EXPECT_EQ(emUso(kVolk), QString());
    EXPECT_TRUE(gravaEmB(abreEmB(), QStringLiteral("HOSPITAL B3")));
    EXPECT_EQ(nome(), QStringLiteral("HOSPITAL B3"));
}

TEST_F(DuasEstacoes, ASaveOverAnEstablishmentAnotherStationHoldsIsRefusedWithItsHolder)
{
    abre(f->suiBtnAlt, kChave);
    ASSERT_EQ(f->OperacaoAtual(), 2);
    Digita(f->edtNomeFantasia, QStringLiteral("HOSPITAL A"));
    // Another user's mark on station B, as a station that took it after a
    // release it did not see would leave it.
    executa(QStringLiteral("update lprax004 set NmUsuarioEmUso = 'OUTRO', EstacaoEmUso = '0000000B'"));
    mensagens.clear();
    grava();
    EXPECT_TRUE(textos().contains(QStringLiteral("ATENÇÃO : \r\rESTABELECIMENTO EM USO PELO USUÁRIO OUTRO NA "
                                                 "ESTAÇÃO 0000000B.\r\rGravação não efetuada.")))
        << textos().join(u'|').toStdString();
    EXPECT_FALSE(textos().contains(kGravado));
    EXPECT_EQ(nome(), QStringLiteral("HOSPITAL SAO JOSE"));
    EXPECT_EQ(emUso(kVolk), QStringLiteral("OUTRO"));
    EXPECT_TRUE(log().contains(QStringLiteral("Estabelecimento em uso por OUTRO na estação 0000000B")));
}
