// The import dialog as the user sees it: archives added and refused, the
// run started from it and the imports-done report it saves.
#include "ImportacaoFixture.h"
#include "uDlgExecProcessos.h"
#include "uDlgImporta.h"
#include "uDmHistorico.h"
#include "uRotinasProcesso.h"
#include "uRlPaginas.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

// --- The import dialog ---

class DlgImportaTest : public ImportacaoTest {
protected:
    void SetUp() override
    {
        ImportacaoTest::SetUp();
        TfrmDlgPadrao::DefineManipuladorMensagem([this](int tipo, const QString &texto) {
            m_mensagens << texto;
            return tipo == TfrmDlgPadrao::MsgPergunta ? m_resposta : mrOk;
        });
    }
    void TearDown() override
    {
        TfrmDlgImporta::DefineEscolhaArquivo({});
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() != QLatin1String("frmDlgImporta"))
                w->close();
        QCoreApplication::processEvents();
        ImportacaoTest::TearDown();
    }
    void escolhe(const QString &arquivo)
    {
        TfrmDlgImporta::DefineEscolhaArquivo([arquivo](QWidget *) { return arquivo; });
    }
    QStringList m_mensagens;
    int m_resposta = mrOk;
};

TEST_F(DlgImportaTest, TheDialogCollectsArchivesRunsTheImportAndSavesTheReport)
{
    const QString bck = exportaParaOEstado();
    estado(true);
    const QString outroEstado = altera(bck, [](const QString &p) { mudaTexto(p, [](QStringList &l) { l[3] = QStringLiteral("RJ"); }); },
                                       QStringLiteral("X") + QFileInfo(bck).fileName());
    TfrmDlgImporta dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Importação de dados"));
    EXPECT_EQ(dlg.suiBtnGravar->text(), QStringLiteral("Importar"));
    EXPECT_TRUE(dlg.rdgAcaoCompleta->isChecked());

    struct Passo {
        const char *nome;
        QString arquivo;
        QString mensagem, total;
    };
    const Passo passos[] = {
        {"added", bck, QString(), QStringLiteral("Total de Arquivos :  1")},
        {"again in another case", QFileInfo(bck).path() + u'/' + QFileInfo(bck).fileName(),
         QStringLiteral("ATENÇÃO : \rArquivo já incluído na lista"), QStringLiteral("Total de Arquivos :  1")},
        {"another state", outroEstado, QStringLiteral("ATENÇÃO : \rEsse arquivo pertence a outro Estado"),
         QStringLiteral("Total de Arquivos :  1")},
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.nome);
        m_mensagens.clear();
        escolhe(p.arquivo);
        QTest::mouseClick(dlg.btnAdicionarArquivo, Qt::LeftButton);
        EXPECT_EQ(m_mensagens, p.mensagem.isEmpty() ? QStringList() : QStringList{p.mensagem});
        EXPECT_EQ(dlg.lblTotArq->text(), p.total);
    }
    EXPECT_EQ(dlg.vstArquivoImportacao->topLevelItem(0)->text(0), bck.toUpper());
    // A picture of the window as the user sees it, when one is asked for.
    if (qEnvironmentVariableIsSet("ZARVO_SHOTS"))
        dlg.grab().save(qEnvironmentVariable("ZARVO_SHOTS") + QStringLiteral("/s5-43-dlgimporta.png"));

    m_mensagens.clear();
    QTest::mouseClick(dlg.btnExcluirArquivo, Qt::LeftButton);
    EXPECT_EQ(m_mensagens, QStringList{QStringLiteral("ATENÇÃO : \rSelecione o(s) arquivo(s) que deseja remover da lista")});

    m_mensagens.clear();
    // The empty history follows the import in the process window, started
    // with its "Ok" as the user would.
    RegistraProcessosHistorico();
    QStringList processos;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto *p = qobject_cast<QWidget *>(QApplication::activeModalWidget());
        auto *processo = dynamic_cast<TfrmDlgExecProcessos *>(p);
        if (!processo || processo->EmExecucao() || !processo->isVisible())
            return;
        processos << processo->windowTitle();
        QTest::mouseClick(processo->suiBtnGravar, Qt::LeftButton);
    });
    vigia.start(50);
    QTest::mouseClick(dlg.suiBtnGravar, Qt::LeftButton);
    vigia.stop();
    RemoveRotinaProcesso(7000100);
    RemoveRotinaProcesso(5000900);
    EXPECT_EQ(m_mensagens, QStringList{QStringLiteral("ATENÇÃO : \rArquivo(s) importado(s) com sucesso")}) << log().toStdString();
    EXPECT_EQ(processos, QStringList{QStringLiteral("Sincronizando histórico")});
    EXPECT_EQ(conta(QStringLiteral("lprax004"), true), 2);
    EXPECT_FALSE(hist->HistoricoNecessario());
    EXPECT_EQ(conta(QStringLiteral("lprax004")), 2);
    ASSERT_FALSE(dlg.ArquivoRelatorio().isEmpty());
    EXPECT_TRUE(QFileInfo(dlg.ArquivoRelatorio()).fileName().startsWith(QStringLiteral("Rel_ImportacoesRealizadas_")));
    rl::TPaginasRl paginas;
    QString erro;
    ASSERT_TRUE(rl::LeArquivoPaginas(dlg.ArquivoRelatorio(), paginas, erro)) << erro.toStdString();
    QStringList textos;
    for (const rl::TItemPagina &i : paginas.Pagina(0).itens)
        textos << i.texto;
    for (const QString &t : {QStringLiteral("Relatório de Importações Realizadas"),
                             QStringLiteral("Tipo de Importação Realizada : Importação Completa"),
                             QFileInfo(bck).fileName(), QStringLiteral("TOTAL DE ARQUIVOS IMPORTADOS : 1")})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString() << "\n" << textos.join(u'\n').toStdString();
}
