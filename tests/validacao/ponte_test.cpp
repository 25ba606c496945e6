// The program's bridge to the consistency library: each wrapper against the
// real library, the caller's record left as it was, and the one guard that
// turns anything the library raises into the wrapper's message and False.
#include "ComandosFixture.h"

#include "UDistDllCons.h"
#include "uDlgPadrao.h"

#include <QDialog>

#include <stdexcept>

using Ponte = ComandosTest;

TEST_F(Ponte, EachWrapperRunsItsExportAndLeavesTheCallersRecordAsItWas)
{
    NA_COPIA_DO_PROGRAMA();
    marcadores();
    const QString chave = gravaValido(ExemploValido());
    executa(QStringLiteral("update lprax004 set statusmov = '1' where unidade_id = '%1'").arg(chave));

    // The record's texts and lists are shared with the caller's other
    // variables.
    QString nome = QStringLiteral("NOME DO CHAMADOR");
    TEstabelecimento e;
    e.unidade_id = chave;
    e.nome_fanta = nome;
    e.AtendimentosPrestados = Exemplo().AtendimentosPrestados;
    const QList<TAtendimentoPrestado> atendimentos = e.AtendimentosPrestados;
    mensagens.clear();
    EXPECT_TRUE(ChamaRozoroveEstabIndiv(e));
    EXPECT_EQ(statusmov(chave), QStringLiteral("2")) << "the library ran on the stored establishment";
    // The warnings answer whether the establishment and its professionals
    // got none.
    const bool semAdvertencia = ChamaAdverteEstabIndiv(e);
    EXPECT_EQ(semAdvertencia,
              conta(QStringLiteral("select count(*) from trprax05 where unidade_id = '%1'").arg(chave)) == 0);
    EXPECT_EQ(nome, QStringLiteral("NOME DO CHAMADOR"));
    EXPECT_EQ(e.nome_fanta, nome);
    EXPECT_EQ(e.unidade_id, chave);
    EXPECT_EQ(e.AtendimentosPrestados.size(), atendimentos.size());
    EXPECT_EQ(e.AtendimentosPrestados.value(0).codatprest, atendimentos.value(0).codatprest);

    TEquipe equipe;
    equipe.unidade_id = chave;
    equipe.cod_mun = QStringLiteral("355030");
    equipe.cod_area = QStringLiteral("0001");
    equipe.seq_equipe = QStringLiteral("0000000001");
    equipe.nm_referencia = nome;
    EXPECT_TRUE(ChamaRozoroveEquipe(equipe));
    EXPECT_EQ(equipe.nm_referencia, QStringLiteral("NOME DO CHAMADOR"));

    TProfissional p;
    p.prof_id = QStringLiteral("0000000000000001");
    p.nome_prof = nome;
    // A CPF, so that the professional rules find nothing in the record.
    p.cpf_prof = QStringLiteral("11144477735");
    p.statusmov = QStringLiteral("1");
    EXPECT_TRUE(ChamaRozoroveProfIndiv(p));
    const bool profSemAdvertencia = ChamaAdverteProfIndiv(p);
    EXPECT_EQ(profSemAdvertencia,
              conta(QStringLiteral("select count(*) from trprax05 where unidade_no = '%1'").arg(p.prof_id)) == 0);
    EXPECT_EQ(p.nome_prof, QStringLiteral("NOME DO CHAMADOR"));
    EXPECT_EQ(p.statusmov, QStringLiteral("1"));
    EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'|').toStdString();
    EXPECT_EQ(linhasLogConsist(), 0);

    // The windows are the library's modal windows: closed with "Sair",
    // the call returns.
    QStringList janelas;
    const auto fecha = [&](QWidget *w) {
        janelas << w->windowTitle();
        if (auto *d = qobject_cast<QDialog *>(w))
            d->done(5);
    };
    aoAbrirModal(fecha);
    ChamaAbreFormConsist();
    aoAbrirModal(fecha);
    ChamaAbreFormadvert();
    ASSERT_EQ(janelas.size(), 2);
    EXPECT_TRUE(janelas[0].startsWith(QStringLiteral("Consistência"))) << janelas[0].toStdString();
    EXPECT_TRUE(janelas[1].startsWith(QStringLiteral("Advertência"))) << janelas[1].toStdString();
    EXPECT_EQ(linhasLogConsist(), 0);
}

TEST(PonteGuarda, AnythingRaisedBecomesTheMessageAndFalse)
{
    QStringList caixas;
    DefineManipuladorMensagemSimples([&](const QString &texto) { caixas << texto; });
    const struct {
        const char *caso;
        std::function<bool()> chamada;
        bool resultado;
        bool caixa;
    } casos[] = {
        {"true", [] { return true; }, true, false},
        {"false", [] { return false; }, false, false},
        {"a standard exception", []() -> bool { throw std::runtime_error("falha"); }, false, true},
        {"anything else", []() -> bool { throw 3; }, false, true},
        // The window wrappers' calls return nothing: raising is the only
        // outcome that shows.
        {"a window call that raises", []() -> bool { throw std::logic_error("janela"); }, false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        caixas.clear();
        EXPECT_EQ(ChamadaProtegidaDll(QStringLiteral("Erro 3 Controle Interno"), c.chamada), c.resultado);
        EXPECT_EQ(caixas, c.caixa ? QStringList{QStringLiteral("Erro 3 Controle Interno")} : QStringList());
    }
    DefineManipuladorMensagemSimples(nullptr);
}
