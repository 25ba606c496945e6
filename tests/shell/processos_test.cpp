// The process dialog as the callers use it: prepared by code, shown, run by
// "Ok" and read back. The routines of the other folders are registered by
// code; here each test registers the routine of its process.
#include "PadraoFixture.h"

#include "uDlgExecProcessos.h"
#include "uRotinasProcesso.h"

#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// Reads the literals as UTF-8, which the accented Portuguese texts need; a Latin-1 conversion
// would break the comparisons.
QString ql(const char *s) { return QString::fromUtf8(s); }

// Routines are registered by process code in a registry that outlives a test. The fixture
// therefore remembers what it registered and removes it, so that a test expecting no routine does
// not find one left by another.
class ProcessosTest : public PadraoTest {
protected:
    void TearDown() override
    {
        // A code registered several times in a test appears here as many times, so its removal is
        // simply repeated.
        for (int codigo : registrados)
            RemoveRotinaProcesso(codigo);
        PadraoTest::TearDown();
    }
    // What the modules wrote to the error log of the station's folder.
    QString registroErros() const
    {
        QString tudo;
        // Searches the subfolders too and joins the logs it finds, so a failure message can show
        // them wherever they were written.
        QDirIterator it(pasta(), {QStringLiteral("zarvo_erro.log")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                tudo += QString::fromLatin1(f.readAll());
        }
        return tudo;
    }
    // Registering a code again replaces its routine, which the tests use to change the outcome
    // between rounds. Register through here and not directly, or the tear-down will not know about
    // it.
    void registra(int codigo, TRotinaProcesso rotina)
    {
        RegistraRotinaProcesso(codigo, std::move(rotina));
        registrados << codigo;
    }
    // Shows the dialog and presses "Ok" (or runs `acao`); the modal result.
    int roda(TfrmDlgExecProcessos &dlg, std::function<void(TfrmDlgExecProcessos *)> acao = {})
    {
        // Installed before exec(), which blocks until the dialog closes; the handler acts from
        // inside that modal loop.
        aoAbrirModal([acao](QWidget *w) {
            auto *d = dynamic_cast<TfrmDlgExecProcessos *>(w);
            // Allowed here because the lambda returns nothing: a fatal assertion leaves the
            // current function with a plain return.
            ASSERT_TRUE(d);
            if (acao)
                acao(d);
            else
                QTest::mouseClick(d->suiBtnGravar, Qt::LeftButton);
        });
        return dlg.exec();
    }
    // Keeps empty lines in the split, as the tests check blank lines by their position.
    static QStringList linhas(const TfrmDlgExecProcessos &dlg)
    {
        return dlg.Memo1->toPlainText().split(QLatin1Char('\n'));
    }

    QList<int> registrados;
};

// Three ways of leaving the dialog before Ok, each of which must give mrCancel and never reach the
// routine.
TEST_F(ProcessosTest, ClosedWithoutOkRunsNothing)
{
    int chamadas = 0;
    // Counts the call and returns true in one expression, as the incremented counter is always
    // above zero.
    registra(5000200, [&](TExecucaoProcesso &) { return ++chamadas > 0; });
    const std::function<void(TfrmDlgExecProcessos *)> fechos[] = {
        [](TfrmDlgExecProcessos *d) { QTest::mouseClick(d->suiBtnCancelar, Qt::LeftButton); },
        [](TfrmDlgExecProcessos *d) { QTest::keyClick(d, Qt::Key_Escape); },
        [](TfrmDlgExecProcessos *d) { d->close(); },
    };
    for (const auto &fecha : fechos) {
        TfrmDlgExecProcessos dlg;
        dlg.PreparaProcesso(5000200, ql("355030"), QString(), QString(), QString());
        EXPECT_EQ(roda(dlg, fecha), mrCancel);
    }
    EXPECT_EQ(chamadas, 0);
}

// Checks what PreparaProcesso puts in the window before anything runs; the dialog is never shown.
TEST_F(ProcessosTest, CaptionAndNoticeByCode)
{
    const QString obs1 = ql("   Obs.: Mesmo que o visualizador de processos do sistema operacional esteja sinalizando como");
    const struct {
        int codigo;
        const char *titulo;
        bool observacao;
    } casos[] = {
        {5002300, "Bases de Estabelecimentos", true}, // a reference file: its first text
        {3001000, "Exportação de base", true},
        {7000100, "Fechamento de Competência", true},
        {6000200, "Geração de cópia de segurança", false},
        {6000400, "Geração de TXT - ZOQ/QAJ/ZIFT/YEQ (PRÉVIA) ", false},
        {6000500, "Geração de TXT - DURN", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        TfrmDlgExecProcessos dlg;
        // The same first text goes to every code. Code 5002300 takes it as the title, while the
        // others must ignore it and show their own.
        dlg.PreparaProcesso(c.codigo, ql("Bases de Estabelecimentos"), QString(), QString(), QString());
        EXPECT_EQ(dlg.windowTitle(), ql(c.titulo));
        const QStringList l = linhas(dlg);
        // Fatal, since the lines after it index up to l[4].
        ASSERT_GE(l.size(), 5);
        EXPECT_EQ(l[0], ql(" "));
        EXPECT_TRUE(l[1].startsWith(ql("   Este procedimento poderá levar")));
        EXPECT_EQ(l[3].trimmed(), ql("horas. Portanto, aguarde sua finalização."));
        // This line is filled with blanks to the length of the one above, which is why its words
        // are compared trimmed and its size apart.
        EXPECT_EQ(l[3].size(), l[2].size());
        EXPECT_EQ(l[4], QString());
        if (c.observacao) {
            // The notice is five lines long, or nine when the warning against interrupting the
            // process follows it.
            ASSERT_EQ(l.size(), 9);
            EXPECT_EQ(l[5], obs1);
            EXPECT_EQ(l[6].trimmed(),
                      ql("NÃO RESPONDENDO, pedimos que aguarde, pois o processo irá até o final."));
            EXPECT_EQ(l[7].trimmed(),
                      ql("A INTERRUPÇÃO deste processo poderá levar à PERDA TOTAL do banco de dados."));
            EXPECT_EQ(l[8], ql(" "));
        } else {
            EXPECT_EQ(l.size(), 5);
        }
        EXPECT_EQ(dlg.suiBtnGravar->text(), ql("Ok"));
        EXPECT_EQ(dlg.suiBtnCancelar->text(), ql("Cancelar"));
        // The dialog was never shown, so isVisible() would be false for any child. isVisibleTo
        // tells whether the gauge would appear once the dialog does.
        EXPECT_FALSE(dlg.Gauge2->isVisibleTo(&dlg));
        EXPECT_FALSE(dlg.Animate1->isVisibleTo(&dlg));
    }
}

// Refusing the question ends the process as cancelled, without calling the routine.
TEST_F(ProcessosTest, ExtractRefusedAtTheFirstQuestionIsCancelled)
{
    int chamadas = 0;
    registra(6000400, [&](TExecucaoProcesso &) { return ++chamadas > 0; });
    respostas = {mrCancel};
    TfrmDlgExecProcessos dlg;
    dlg.PreparaProcesso(6000400, ql("a"), ql("b"), ql("c"), ql("d"));
    // mrOk means that Ok was pressed, not that the process succeeded. Callers must ask ObtemErro
    // or ProcessoConcluido for the outcome.
    EXPECT_EQ(roda(dlg), mrOk);
    EXPECT_EQ(chamadas, 0);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].first, int(TfrmDlgPadrao::MsgPergunta));
    EXPECT_EQ(mensagens[0].second, ql("ATENÇÃO : \rSomente os VOLK válidos irão para o arquivo TXT. Confirma a "
                                      "geração do arquivo TXT - ZOQ/QAJ/ZIFT/YEQ (PRÉVIA) ?"));
    QString erro;
    // Returns true for success and false for failure, and puts the reason in its argument.
    EXPECT_FALSE(dlg.ObtemErro(erro));
    EXPECT_EQ(erro, ql("Procedimento cancelado."));
    EXPECT_FALSE(dlg.ProcessoConcluido());
    QString parametros;
    dlg.ObtemParametros(parametros);
    // The first three of the four texts come back, joined by "|". No records were counted, so the
    // first is still the "a" that was passed in.
    EXPECT_EQ(parametros, ql("a|b|c"));
}

// Follows an accepted extract from the questions to the returned count, with the routine recording
// what it was given.
TEST_F(ProcessosTest, ConfirmedExtractAsksEveryQuestionAndCountsItsRecords)
{
    QString passo;
    QStringList recebidos;
    registra(6000410, [&](TExecucaoProcesso &e) {
        // Read inside the routine, since this is the step shown while it runs and the label may
        // change afterwards.
        passo = e.lblInfo1->text();
        recebidos = e.Parametros;
        e.Contagem = 12;
        return true;
    });
    TfrmDlgExecProcessos dlg;
    dlg.PreparaProcesso(6000410, ql("p1"), ql("p2"), ql("p3"), ql("p4"));
    // No answers are queued, so each question is accepted and the run goes on to the routine.
    EXPECT_EQ(roda(dlg), mrOk);
    // No national habilitation in a fresh base: the second question comes too.
    EXPECT_EQ(textos(),
              (QStringList{ql("ATENÇÃO : \rSomente os VOLK válidos irão para o arquivo TXT. Confirma a geração do "
                              "arquivo TXT - MALORIN ?"),
                           ql("ATENÇÃO : \rNenhuma Habilitação Nacional encontrada.\rConfirma a geração do arquivo "
                              "TXT - ZOQ/QAJ/ZIFT/YEQ (PRÉVIA) ?"),
                           ql("ATENÇÃO : \rGeração de TXT - MALORIN \r\rConfirma ?")}));
    EXPECT_EQ(passo, ql("Gerando TXT ZOQ/QAJ/ZIFT/YEQ (PRÉVIA)"));
    // The routine receives all four texts, although ObtemParametros gives back three fields.
    EXPECT_EQ(recebidos, (QStringList{ql("p1"), ql("p2"), ql("p3"), ql("p4")}));
    QString erro, parametros;
    EXPECT_TRUE(dlg.ObtemErro(erro));
    EXPECT_TRUE(dlg.ProcessoConcluido());
    dlg.ObtemParametros(parametros);
    // The count takes the place of the first text: 12 records turn "p1|p2|p3" into "12|p2|p3".
    EXPECT_EQ(parametros, ql("12|p2|p3"));
}

// The rows fix the order in which the error text is chosen. A failure with records counted gives
// the general error; with none counted, the routine's own message wins; without a message, the
// text says that no establishment met the conditions.
TEST_F(ProcessosTest, ExtractFailureTexts)
{
    const struct {
        bool resultado;
        int contagem;
        const char *mensagem;
        const char *erro;
    } casos[] = {
        {false, 3, "", "Erro ao gerar TXT DURN"},
        {false, 0, "Sem vínculos no período", "Sem vínculos no período"},
        {false, 0, "", "Nenhum estabelecimento atende às condições para geração do TXT DURN."},
        {true, 0, "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.erro);
        // Capturing the row by reference works because the routine runs within this same round,
        // and the next round replaces it.
        registra(6000500, [&](TExecucaoProcesso &e) {
            e.Contagem = c.contagem;
            e.Mensagem = ql(c.mensagem);
            return c.resultado;
        });
        mensagens.clear();
        TfrmDlgExecProcessos dlg;
        dlg.PreparaProcesso(6000500, ql("a"), QString(), QString(), QString());
        EXPECT_EQ(roda(dlg), mrOk);
        // The failure is handed to the caller through ObtemErro and not shown by the dialog. Code
        // 6000500 also asks nothing before it runs.
        EXPECT_TRUE(mensagens.isEmpty());
        QString erro;
        EXPECT_EQ(dlg.ObtemErro(erro), c.resultado);
        EXPECT_EQ(erro, ql(c.erro));
        EXPECT_EQ(dlg.ProcessoConcluido(), c.resultado);
    }
}

TEST_F(ProcessosTest, FailingBackupLeavesItsText)
{
    // The backup that the routine makes through the services fails: its
    // folder does not exist.
    registra(6000200, [](TExecucaoProcesso &e) {
        // The routine answers with its result, so a database error is turned into false here and
        // does not leave through the dialog.
        try {
            db::Services servicos;
            servicos.setUser(QString::fromLatin1(kContaBanco));
            servicos.setPassword(SenhaContaBanco());
            // The first text given to PreparaProcesso is the backup's path, read with value(0),
            // which gives an empty string if the list is empty.
            servicos.backup(dmMain->ibDbMain.databaseName(), e.Parametros.value(0));
            return true;
        } catch (const db::Error &) {
            return false;
        }
    });
    // The same routine runs against a folder that does not exist and one that does, so the path
    // alone makes the difference.
    for (const QString &arquivo : {pasta() + ql("nao_existe/VOLK.FBK"), pasta() + ql("VOLK.FBK")}) {
        SCOPED_TRACE(arquivo.toStdString());
        const bool falha = arquivo.contains(ql("nao_existe"));
        TfrmDlgExecProcessos dlg;
        dlg.PreparaProcesso(6000200, arquivo, QString(), QString(), QString());
        EXPECT_EQ(roda(dlg), mrOk);
        QString erro;
        EXPECT_EQ(dlg.ObtemErro(erro), !falha);
        EXPECT_EQ(erro, falha ? ql("Erro ao gerar cópia de segurança") : QString());
        EXPECT_EQ(dlg.ProcessoConcluido(), !falha);
        EXPECT_EQ(dlg.lblInfo1->text(), ql("Gerando cópia de segurança"));
        // Checks the disk as well as the dialog's answer: the backup exists exactly when success
        // was reported.
        EXPECT_EQ(QFile::exists(arquivo), !falha);
    }
}

// A code nobody registered must not pass as done: it ends with the same text as a routine that
// failed.
TEST_F(ProcessosTest, CodeWithoutARoutineEndsAsItsFailure)
{
    const struct {
        int codigo;
        const char *erro;
    } casos[] = {
        {6000200, "Erro ao gerar cópia de segurança"},
        {5000200, "Erro ao excluir Município"},
        {7000100, "Erro ao fechar competência."},
        {5002300, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        TfrmDlgExecProcessos dlg;
        dlg.PreparaProcesso(c.codigo, ql("x"), QString(), QString(), QString());
        EXPECT_EQ(roda(dlg), mrOk);
        QString erro;
        EXPECT_FALSE(dlg.ObtemErro(erro));
        // Code 5002300 fails with an empty text, so an empty error must not be read as success;
        // the returned value decides.
        EXPECT_EQ(erro, ql(c.erro));
        EXPECT_FALSE(dlg.ProcessoConcluido());
    }
}

TEST_F(ProcessosTest, FailureWithoutTextAndErrorTextBothFail)
{
    // A reference-file load reports through its result alone.
    bool resultado = false;
    // The variable is captured by reference, so changing it in the loop changes the routine's
    // answer without registering it again.
    registra(5002300, [&](TExecucaoProcesso &) { return resultado; });
    for (bool r : {false, true}) {
        resultado = r;
        TfrmDlgExecProcessos dlg;
        dlg.PreparaProcesso(5002300, ql("Bases"), QString(), QString(), QString());
        EXPECT_EQ(roda(dlg), mrOk);
        // Starts with a text, to prove that ObtemErro overwrites it with an empty one and does not
        // just leave it alone.
        QString erro = ql("x");
        EXPECT_EQ(dlg.ProcessoConcluido(), r);
        EXPECT_EQ(dlg.ObtemErro(erro), r);
        EXPECT_EQ(erro, QString());
    }

    // The export reports through its error text and the request.
    QString erroExportacao;
    // Starts as true, so the later check for false also proves that the routine ran and looked at
    // the gauge.
    bool gaugeVisivel = true;
    registra(3001000, [&](TExecucaoProcesso &e) {
        gaugeVisivel = e.Gauge1->isVisible();
        // The routine writes its outcome into the request that the caller supplied: in this test,
        // 1 for success and 3 for failure.
        e.InfoExport->Resultado = erroExportacao.isEmpty() ? 1 : 3;
        e.InfoExport->NomeArquivo = ql("MOV355030");
        e.Erro = erroExportacao;
        return erroExportacao.isEmpty();
    });
    for (const char *texto : {"Falha ao gravar o arquivo", ""}) {
        SCOPED_TRACE(texto);
        erroExportacao = ql(texto);
        TInfoExport pedido;
        pedido.CodDestino = ql("1");
        pedido.TipoExportacao = ql("0");
        TfrmDlgExecProcessos dlg;
        dlg.PreparaProcesso(3001000, QString(), QString(), QString(), QString());
        dlg.DefineInfoExport(pedido);
        EXPECT_EQ(roda(dlg), mrOk);
        EXPECT_EQ(dlg.lblInfo1->text(), ql("Gerando arquivo de exportação :"));
        EXPECT_FALSE(gaugeVisivel);
        QString erro;
        EXPECT_EQ(dlg.ObtemErro(erro), erroExportacao.isEmpty());
        EXPECT_EQ(erro, erroExportacao);
        EXPECT_EQ(dlg.ProcessoConcluido(), erroExportacao.isEmpty());
        // A new object, so what is read comes from the dialog: the destination as it was sent, the
        // file name and result as the routine wrote them.
        TInfoExport volta;
        dlg.ObtemInfoExport(volta);
        EXPECT_EQ(volta.CodDestino, ql("1"));
        EXPECT_EQ(volta.NomeArquivo, ql("MOV355030"));
        EXPECT_EQ(volta.Resultado, erroExportacao.isEmpty() ? 1 : 3);
    }
}

// While the routine runs, the cancel button, Escape, close() and reject() are all tried from
// inside it. None may hide the window or end the run early.
TEST_F(ProcessosTest, NothingInterruptsARunningRoutine)
{
    bool okDesligado = false, visivelDurante = false, terminou = false;
    TfrmDlgExecProcessos *visto = nullptr;
    registra(5000300, [&](TExecucaoProcesso &e) {
        auto *d = static_cast<TfrmDlgExecProcessos *>(e.Janela);
        visto = d;
        okDesligado = !d->suiBtnGravar->isEnabled();
        QTest::mouseClick(d->suiBtnCancelar, Qt::LeftButton);
        QTest::keyClick(d, Qt::Key_Escape);
        d->close();
        d->reject();
        // Several rounds of events, so that a close or a click that was only queued gets its
        // chance to act before the window is checked.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        visivelDurante = d->isVisible() && d->Animate1->isVisible();
        terminou = true;
        return true;
    });
    TfrmDlgExecProcessos dlg;
    dlg.PreparaProcesso(5000300, QString(), QString(), QString(), QString());
    EXPECT_EQ(roda(dlg), mrOk);
    EXPECT_EQ(visto, &dlg);
    EXPECT_TRUE(okDesligado);
    EXPECT_TRUE(visivelDurante);
    EXPECT_TRUE(terminou);
    QString erro;
    EXPECT_TRUE(dlg.ObtemErro(erro));
    // The run's state is undone at the end: Ok can be pressed again and the animation is hidden.
    EXPECT_TRUE(dlg.suiBtnGravar->isEnabled());
    EXPECT_FALSE(dlg.Animate1->isVisibleTo(&dlg));
    const QStringList l = linhas(dlg);
    ASSERT_GE(l.size(), 2);
    // The run adds two lines to the notice, so the start is the line before the last and the end
    // is the last.
    EXPECT_TRUE(l[l.size() - 2].startsWith(ql("Início: "))) << l[l.size() - 2].toStdString();
    EXPECT_TRUE(l.last().startsWith(ql("Fim   : "))) << l.last().toStdString();
    // The label "Fim   : " has 8 characters and the moment after it 19, the length of a date and
    // time such as 01/04/2026 10:30:00.
    EXPECT_EQ(l.last().size(), 8 + 19);
}

// A failed upgrade leaves a copy of ZARVO.INI as volk.ini, and a successful one leaves none.
TEST_F(ProcessosTest, FailedUpgradeKeepsTheSettingsAsVolkIni)
{
    const QString volk = pasta() + ql("volk.ini");
    // An upgrade routine that fails (the start-up's own may have been
    // registered by an earlier test: the real upgrade is tested apart).
    registra(5000800, [](TExecucaoProcesso &) { return false; });
    TfrmDlgExecProcessos dlg;
    dlg.PreparaProcesso(5000800, QString(), QString(), QString(), QString());
    EXPECT_EQ(roda(dlg), mrOk);
    QString erro;
    EXPECT_FALSE(dlg.ObtemErro(erro));
    EXPECT_EQ(erro, ql("Erro ao alterar estrutura do banco de dados"));
    QFile copia(volk), original(pasta() + ql("ZARVO.INI"));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), original.readAll());
    // Closed before the removal, because some platforms refuse to delete a file that is open.
    copia.close();
    QFile::remove(volk);

    // What holds the upgrade back follows its failure text.
    registra(5000800, [](TExecucaoProcesso &e) {
        e.Erro = ql("Tabela NPRAX015 sem os códigos '001' usados em LPRAX009 (CODSERVICO)");
        return false;
    });
    {
        TfrmDlgExecProcessos motivo;
        motivo.PreparaProcesso(5000800, QString(), QString(), QString(), QString());
        EXPECT_EQ(roda(motivo), mrOk);
        EXPECT_FALSE(motivo.ObtemErro(erro));
        // The reason given by the routine comes after the fixed text, separated by \r, so the user
        // reads both.
        EXPECT_EQ(erro, ql("Erro ao alterar estrutura do banco de dados\rTabela NPRAX015 sem os códigos '001' "
                           "usados em LPRAX009 (CODSERVICO)"));
    }
    // The second failure's copy is removed too; otherwise the last check, that success leaves no
    // volk.ini, would find an old one.
    QFile::remove(volk);

    // An upgrade that succeeds goes on to the domain tables and keeps no copy.
    QString passo;
    registra(5000800, [&](TExecucaoProcesso &e) {
        passo = e.lblInfo1->text();
        return true;
    });
    TfrmDlgExecProcessos dlg2;
    dlg2.PreparaProcesso(5000800, QString(), QString(), QString(), QString());
    EXPECT_EQ(roda(dlg2), mrOk);
    // Taken while the routine ran; by the end, the label may already belong to the later step on
    // the domain tables.
    EXPECT_EQ(passo, ql("Alterando estrutura do banco de dados :"));
    EXPECT_EQ(dlg2.lblInfo1->text().isEmpty(), false);
    // If this fails, the message carries the dialog's error and the logs found in the station's
    // folder, as the step that failed may have recorded its cause only there.
    EXPECT_TRUE(dlg2.ObtemErro(erro)) << erro.toStdString() << "\n" << registroErros().toStdString();
    EXPECT_FALSE(QFile::exists(volk));
}

} // namespace

// The history's synchronisation, which the first login of an installation
// runs unasked, says in its notice what it does.
TEST_F(ProcessosTest, TheHistorysSynchronisationSaysWhatItDoes)
{
    // The dialog is prepared but never run, since the notice is complete as soon as
    // PreparaProcesso returns.
    TfrmDlgExecProcessos dlg;
    dlg.PreparaProcesso(5000900, ql("Sincronizando histórico"), QString(), QString(), QString());
    const QString aviso = dlg.Memo1->toPlainText();
    EXPECT_TRUE(aviso.contains(ql("o banco histórico recebe uma cópia das tabelas de"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(ql("O andamento aparece abaixo"))) << aviso.toStdString();
    // The notice's own lines stay as they were, before it.
    EXPECT_TRUE(linhas(dlg).value(1).startsWith(ql("   Este procedimento poderá levar")));
}
