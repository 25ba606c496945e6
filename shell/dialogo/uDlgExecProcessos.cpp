/*
 * Runs one long process in a modal dialog: a table gives each process code its texts and the way
 * its outcome is judged, and a routine looked up by the same code does the work. PreparaProcesso
 * must come first, since it stores the code and texts that the run reads later. The Ok button
 * leads through ExecutaProcesso to RodaProcesso, which hands the routine a record pointing at the
 * dialog's own labels and gauges. The outcome stays in m_concluido and m_erro for the caller to
 * read after the dialog ends. Because events are still handled during a run, m_executando blocks a
 * second start and every way of closing handled here.
 */
#include "uDlgExecProcessos.h"

#include "Folders.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uLogErro.h"
#include "uRotinasProcesso.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// How the dialog runs a process and reads its outcome.
enum class Tipo {
    Exportacao,  // the export engine's error text
    Simples,     // the routine's result; its failure text when False
    Referencia,  // a reference-file load: the routine's result alone
    Atualizacao, // the upgrade, then the post-update routine
    // Followed by a date update in dmMain, whether the routine succeeded or not.
    Sincronizacao,
    // Reports the table's failure text alone, without what the routine says in Erro.
    Backup,
    Restauracao, // the routine's own error text
    Extrato,     // the extracts with their questions
    // Shares RodaExtrato with Extrato but skips the questions.
    Durn,
};

// The texts are UTF-8 literals, and the three of them may be null where the type does not use
// them.
struct Processo {
    int codigo;
    const char *legenda;   // nullptr: the first text is the caption
    const char *passo;     // label 1 before the routine
    const char *falha;     // failure text
    Tipo tipo;
    bool observacao;       // the notice adds the "Obs.:" lines
};

// Codes must be unique, because the search stops at the first match. A new process needs a row
// here and a routine that RotinaProcesso finds under the same code.
const Processo kProcessos[] = {
    {3001000, "Exportação de base", "Gerando arquivo de exportação :", nullptr, Tipo::Exportacao, true},
    {5000200, "Exclusão de Município", "Excluindo informações de Município", "Erro ao excluir Município",
     Tipo::Simples, true},
    {5000300, "Exclusão de Profissionais sem vínculo", "Excluindo profissionais sem vínculo",
     "Erro ao excluir profissionais sem vínculo", Tipo::Simples, true},
    {5000800, "Atualização de versão", "Alterando estrutura do banco de dados :",
     "Erro ao alterar estrutura do banco de dados", Tipo::Atualizacao, true},
    {5000900, "Sincronização do histórico", "Sincronizando histórico", "Erro ao sincronizar histórico",
     Tipo::Sincronizacao, true},
    {5001000, "Carga de base Estadual", "Carregando base Estadual", "Erro ao carregar base Estadual", Tipo::Simples,
     true},
    {5001100, "Carga de base Municipal", "Carregando base Municipal", "Erro ao carregar base Municipal",
     Tipo::Simples, true},
    {6000200, "Geração de cópia de segurança", "Gerando cópia de segurança", "Erro ao gerar cópia de segurança",
     Tipo::Backup, false},
    {6000300, "Restauração de cópia de segurança", nullptr, nullptr, Tipo::Restauracao, true},
    {6000400, "Geração de TXT - ZOQ/QAJ/ZIFT/YEQ (PRÉVIA) ", nullptr, nullptr, Tipo::Extrato, false},
    {6000410, "Geração de TXT - MALORIN", nullptr, nullptr, Tipo::Extrato, false},
    {6000500, "Geração de TXT - DURN", "Gerando TXT DURN", nullptr, Tipo::Durn, false},
    {7000100, "Fechamento de Competência", "Gerando cópia de segurança", "Erro ao fechar competência.",
     Tipo::Simples, true},
};

// The fourteen reference files, 5002000 to 5003300: captioned by the first
// text, reported through the success flag alone.
bool ArquivoReferencia(int codigo)
{
    // The step of 100 gives (5003300 - 5002000) / 100 + 1 = 14 codes; 5002100 passes and 5002150
    // does not.
    return codigo >= 5002000 && codigo <= 5003300 && codigo % 100 == 0;
}

// The result points at static storage and must not be freed; it is null for a code that is neither
// in the table nor a reference file.
const Processo *BuscaProcesso(int codigo)
{
    // One row stands for all reference files, so its codigo is 0: take the code from the dialog,
    // not from the row.
    static const Processo referencia = {0, nullptr, nullptr, nullptr, Tipo::Referencia, true};
    for (const Processo &p : kProcessos) {
        if (p.codigo == codigo)
            return &p;
    }
    return ArquivoReferencia(codigo) ? &referencia : nullptr;
}

QString Texto(const char *utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

QString Agora()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// The line padded with blanks to `largura` characters.
QString Completa(const QString &linha, qsizetype largura)
{
    return linha.size() < largura ? linha + QString(largura - linha.size(), QLatin1Char(' ')) : linha;
}

// Holds accented letters, so it has to be read with fromUtf8.
const char kTextoZoq[] = "ZOQ/QAJ/ZIFT/YEQ (PRÉVIA)";

} // namespace

// A reference code is accepted without asking RotinaProcesso, so True does not prove that a
// routine is registered; without one, RodaProcesso ends that run as failed.
bool TfrmDlgExecProcessos::ProcessoDisponivel(int Codigo)
{
    return ArquivoReferencia(Codigo) || static_cast<bool>(RotinaProcesso(Codigo));
}

// Trims because one caption in the table ends in a blank. Empty for an unknown code and for the
// reference files, whose caption is the caller's first text.
QString TfrmDlgExecProcessos::LegendaProcesso(int Codigo)
{
    const Processo *p = BuscaProcesso(Codigo);
    return p ? Texto(p->legenda).trimmed() : QString();
}

// Builds the window inside the base's paCliente. The widgets have Qt parents, which delete them,
// so the destructor has nothing to free.
TfrmDlgExecProcessos::TfrmDlgExecProcessos(QWidget *parent) : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmDlgExecProcessos"));

    auto *layout = new QVBoxLayout(paCliente);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->setSpacing(6);

    grpAviso = new QGroupBox(QStringLiteral("Aviso"), paCliente);
    grpAviso->setObjectName(QStringLiteral("grpAviso"));
    auto *aviso = new QVBoxLayout(grpAviso);
    Memo1 = new QPlainTextEdit(grpAviso);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The notice's lines are laid out in columns of blanks.
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo1->setMinimumSize(700, 190);
    aviso->addWidget(Memo1);
    // The stretch of 1 gives the notice the extra height when the window grows; the status box
    // keeps its own.
    layout->addWidget(grpAviso, 1);

    grpStatus = new QGroupBox(QStringLiteral("Status"), paCliente);
    grpStatus->setObjectName(QStringLiteral("grpStatus"));
    auto *status = new QVBoxLayout(grpStatus);
    lblInfo1 = new QLabel(grpStatus);
    lblInfo1->setObjectName(QStringLiteral("lblInfo1"));
    Gauge1 = new QProgressBar(grpStatus);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setValue(0);
    lblInfo2 = new QLabel(grpStatus);
    lblInfo2->setObjectName(QStringLiteral("lblInfo2"));
    Gauge2 = new QProgressBar(grpStatus);
    Gauge2->setObjectName(QStringLiteral("Gauge2"));
    Gauge2->setValue(0);
    Gauge2->setVisible(false);
    Animate1 = new QProgressBar(grpStatus);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->setTextVisible(false);
    Animate1->setMaximumHeight(10);
    // A range of 0 to 1 keeps the bar still; ExecutaProcesso sets 0 to 0, which Qt draws as a
    // moving busy sign.
    Animate1->setRange(0, 1);
    Animate1->setVisible(false);
    status->addWidget(lblInfo1);
    status->addWidget(Gauge1);
    status->addWidget(lblInfo2);
    status->addWidget(Gauge2);
    status->addWidget(Animate1);
    layout->addWidget(grpStatus);

    paOkCancel->setVisible(true);
    suiBtnGravar->setText(QStringLiteral("Ok"));
    suiBtnCancelar->setText(QStringLiteral("Cancelar"));
    QObject::connect(suiBtnGravar, &QPushButton::clicked, this, [this] { suiBtnGravarClick(); });
    // Goes through done(), which refuses while a routine runs, so this button can stay enabled
    // during the run.
    QObject::connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TfrmDlgExecProcessos::~TfrmDlgExecProcessos() = default;

// Replaces the notice, caption, code and texts, but leaves the outcome of an earlier run and the
// export request as they were.
void TfrmDlgExecProcessos::PreparaProcesso(int Codigo, const QString &Parametro1, const QString &Parametro2,
                                           const QString &Parametro3, const QString &Parametro4)
{
    m_codigo = Codigo;
    m_parametros[0] = Parametro1;
    m_parametros[1] = Parametro2;
    m_parametros[2] = Parametro3;
    m_parametros[3] = Parametro4;

    const QString linha2 = QString::fromUtf8(
        "   Este procedimento poderá levar, dependendo do perfil  do computador e também do número de ");
    const QString linha3 = QString::fromUtf8(
        "   Estabelecimentos e Profissionais de sua base de dados, alguns minutos ou até mesmo algumas");
    Memo1->clear();
    Memo1->appendPlainText(QStringLiteral(" "));
    Memo1->appendPlainText(linha2);
    Memo1->appendPlainText(linha3);
    // Padded to the length of the line above, so that the block has an even right edge in the
    // fixed-width font.
    Memo1->appendPlainText(Completa(QString::fromUtf8("   horas. Portanto, aguarde sua finalização."), linha3.size()));
    Memo1->appendPlainText(QString());

    // What the synchronisation of the history does, which the first login
    // of an installation runs unasked.
    if (Codigo == 5000900) {
        for (const char *linha : {"   Sincronização do histórico: o banco histórico recebe uma cópia das tabelas de",
                                  "   referência e, enquanto não tiver estabelecimentos, do cadastro da competência.",
                                  "   Numa base sem estabelecimentos as chaves e os índices são recriados antes.",
                                  "   O andamento aparece abaixo, passo a passo e tabela a tabela."})
            Memo1->appendPlainText(Completa(QString::fromUtf8(linha), linha3.size()));
        Memo1->appendPlainText(QString());
    }
    const Processo *p = BuscaProcesso(Codigo);
    // For example, 6000200 shows its caption from the table, while 5002100 and unknown codes show
    // Parametro1.
    setWindowTitle(p && p->legenda ? Texto(p->legenda) : Parametro1);
    if (p && p->observacao) {
        const QString obs = QString::fromUtf8(
            "   Obs.: Mesmo que o visualizador de processos do sistema operacional esteja sinalizando como");
        Memo1->appendPlainText(obs);
        Memo1->appendPlainText(Completa(
            QString::fromUtf8("            NÃO RESPONDENDO, pedimos que aguarde, pois o processo irá até o final."),
            obs.size()));
        // These lines are padded to the first "Obs.:" line, not to linha3, as they form a block of
        // their own.
        Memo1->appendPlainText(Completa(QString::fromUtf8("            A INTERRUPÇÃO deste processo poderá levar à "
                                                          "PERDA TOTAL do banco de dados."),
                                        obs.size()));
        Memo1->appendPlainText(QStringLiteral(" "));
    }
    QCoreApplication::processEvents();
}

// Changes neither notice nor caption, which come from PreparaProcesso. Whichever of the two is
// called last decides the code that runs.
void TfrmDlgExecProcessos::DefineInfoExport(const TInfoExport &Info)
{
    m_infoExport = Info;
    m_codigo = 3001000;
}

void TfrmDlgExecProcessos::ObtemInfoExport(TInfoExport &Info) const
{
    // The routine works on m_infoExport itself through a pointer, so its changes show up here.
    Info = m_infoExport;
}

// Before the first run the text is empty and the flag true, so this gives True although nothing
// ran: check first that the dialog ended with mrOk.
bool TfrmDlgExecProcessos::ObtemErro(QString &Texto) const
{
    Texto = m_erro;
    // A run that failed without a text of its own (a reference-file load, an
    // export) is no success either.
    return m_erro.isEmpty() && m_concluido;
}

bool TfrmDlgExecProcessos::ProcessoConcluido() const
{
    return m_concluido;
}

// The fourth text is left out. An extract of 120 records with second text "A" and an empty third
// gives "120|A|".
void TfrmDlgExecProcessos::ObtemParametros(QString &Texto) const
{
    Texto = m_parametros[0] + QLatin1Char('|') + m_parametros[1] + QLatin1Char('|') + m_parametros[2];
}

void TfrmDlgExecProcessos::suiBtnGravarClick()
{
    // Events are handled during a run, so a call can arrive here in the middle of one; the flag
    // stops it even where the disabled button does not.
    if (m_executando)
        return;
    suiBtnGravar->setEnabled(false);
    ExecutaProcesso();
    suiBtnGravar->setEnabled(true);
}

// The running flag goes up before the first processEvents, which could otherwise deliver a second
// start or a close. m_concluido starts as true because the export branch never sets it; an error
// text or an exception turns it to false afterwards.
void TfrmDlgExecProcessos::ExecutaProcesso()
{
    m_executando = true;
    m_concluido = true;
    m_erro.clear();
    Animate1->setRange(0, 0); // moving
    Animate1->setVisible(true);
    Memo1->appendPlainText(QStringLiteral("Início: ") + Agora());
    QCoreApplication::processEvents();

    // Lives only for this call and lends out pointers to the dialog's members, so a routine must
    // not keep them after it returns.
    TExecucaoProcesso execucao;
    execucao.Codigo = m_codigo;
    execucao.lblInfo1 = lblInfo1;
    execucao.lblInfo2 = lblInfo2;
    execucao.Gauge1 = Gauge1;
    execucao.Gauge2 = Gauge2;
    execucao.Janela = this;
    for (const QString &p : m_parametros)
        execucao.Parametros << p;
    execucao.InfoExport = &m_infoExport;
    // Without the catch, m_executando would stay true and done() would refuse from then on. The
    // exception's text goes to the log, not to m_erro, so the caller can meet a failure with an
    // empty text.
    try {
        RodaProcesso(execucao);
    } catch (const std::exception &e) {
        // The routines catch their own errors; one that escapes still ends
        // the run as a failure instead of leaving the dialog open.
        GravaLogErro(QStringLiteral("uDlgExecProcessos - ExecutaProcesso - 001 - ") + QString::fromUtf8(e.what()));
        m_concluido = false;
    }
    // No run that set an error text counts as a success.
    if (!m_erro.isEmpty())
        m_concluido = false;

    Memo1->appendPlainText(QStringLiteral("Fim   : ") + Agora());
    QElapsedTimer espera;
    espera.start();
    // Keeps the end time readable for half a second while the window goes on painting. The running
    // flag is still up, so a click in this time neither starts nor closes anything.
    while (espera.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    Animate1->setRange(0, 1);
    Animate1->setVisible(false);
    // Must come before done(), which returns without closing while the flag is set.
    m_executando = false;
    done(mrOk);
}

// Picks the table row, runs the routine and turns its result into m_concluido and m_erro according
// to the row's type.
void TfrmDlgExecProcessos::RodaProcesso(TExecucaoProcesso &execucao)
{
    const Processo *p = BuscaProcesso(m_codigo);
    const TRotinaProcesso rotina = RotinaProcesso(m_codigo);
    if (!p) {
        // A code this dialog does not run.
        m_concluido = false;
        return;
    }
    // Where the row has no step text, the label keeps what it had until the branch or the routine
    // sets it.
    if (p->passo)
        lblInfo1->setText(Texto(p->passo));
    // A routine that was not registered ends the process as its failure.
    auto roda = [&]() { return rotina ? rotina(execucao) : false; };

    switch (p->tipo) {
    case Tipo::Exportacao:
        Gauge1->setVisible(false);
        // The returned value is not used: the export is judged by its error text, which
        // ExecutaProcesso turns into a failure.
        roda();
        m_erro = execucao.Erro;
        break;
    case Tipo::Simples:
        // For 5000200 with "X" in Erro, the text becomes "Erro ao excluir Município", a carriage
        // return and "X".
        m_concluido = roda();
        if (!m_concluido)
            m_erro = Texto(p->falha);
        // What the routine says of its failure goes with it.
        if (!m_concluido && !execucao.Erro.isEmpty())
            m_erro += QLatin1Char('\r') + execucao.Erro;
        break;
    case Tipo::Referencia:
        // Erro is not taken over, so after a failed load ObtemErro gives False with an empty text.
        m_concluido = roda();
        break;
    case Tipo::Atualizacao:
        if (dmMain)
            dmMain->DefineJanelaProcesso(this);
        m_concluido = roda();
        if (!m_concluido) {
            m_erro = Texto(p->falha);
            // What holds the upgrade back, when it says so.
            if (!execucao.Erro.isEmpty())
                m_erro += QLatin1Char('\r') + execucao.Erro;
            // Runs only when the upgrade failed, and the break then skips the post-update, which
            // needs the new structure.
            CopiaConfiguracao();
            break;
        }
        lblInfo1->setText(QString::fromUtf8("Atualizando tabelas de domínio"));
        // The second step's result replaces the first, so the process succeeds only if both did.
        // Without dmMain it counts as failed.
        m_concluido = dmMain && dmMain->ProcessaPosAtualizacao(lblInfo1);
        if (!m_concluido)
            m_erro = QString::fromUtf8("Erro ao atualizar tabelas de domínio");
        break;
    // The braces are needed: the later case labels may not jump past the initialisation of data.
    case Tipo::Sincronizacao: {
        m_concluido = roda();
        if (!m_concluido)
            m_erro = Texto(p->falha);
        // From here on the steps also run after a failed synchronisation, and they leave
        // m_concluido and m_erro alone, so the failure is still reported.
        QString data;
        if (dmConsultas)
            dmConsultas->BuscaDataVersao(data);
        if (data != QLatin1String("11/09/2015") && dmMain)
            dmMain->AtualizaDatas_CPRAX000_CPRAX001(false);
        break;
    }
    case Tipo::Backup:
        m_concluido = roda();
        // The altered-data mark is cleared only once the copy succeeded; after a failure it stays
        // as it was.
        if (m_concluido) {
            if (dmMain)
                dmMain->DefineDadosAlterados(false);
        } else {
            m_erro = Texto(p->falha);
        }
        break;
    case Tipo::Restauracao:
        // The first text is the path of the copy, and only its file name is shown:
        // "C:/copias/a.zip" gives "Arquivo: a.zip".
        lblInfo1->setText(QStringLiteral("Arquivo: ") + QFileInfo(m_parametros[0]).fileName());
        m_concluido = roda();
        if (!m_concluido)
            m_erro = execucao.Erro;
        break;
    case Tipo::Extrato:
    case Tipo::Durn:
        RodaExtrato(execucao);
        break;
    }
}

// Asks the questions, runs the routine and then works out a failure text from the error, the count
// and the message, in that order of need.
void TfrmDlgExecProcessos::RodaExtrato(TExecucaoProcesso &execucao)
{
    const bool durn = m_codigo == 6000500;
    const QString nome = durn ? QStringLiteral("DURN") : QString::fromUtf8(kTextoZoq);
    if (!durn) {
        const QString aviso = QStringLiteral("ATENÇÃO : \r");
        const QString confirma = m_codigo == 6000410
                                     ? QStringLiteral("Confirma a geração do arquivo TXT - MALORIN ?")
                                     : QString::fromUtf8("Confirma a geração do arquivo TXT - ZOQ/QAJ/ZIFT/YEQ (PRÉVIA) ?");
        int resposta = MensagemPadrao(MsgPergunta, aviso + QString::fromUtf8("Somente os VOLK válidos irão para o "
                                                                             "arquivo TXT. ") + confirma);
        // Each further question is asked only while the answer is still mrOk. 6000400 asks one or
        // two and 6000410 two or three, the extra one when no national qualification is found; a
        // missing dmConsultas counts as none found.
        if (resposta == mrOk && !(dmConsultas && dmConsultas->ExisteHabilitacaoNacional()))
            resposta = MensagemPadrao(MsgPergunta,
                                      aviso + QString::fromUtf8("Nenhuma Habilitação Nacional encontrada.\r"
                                                                "Confirma a geração do arquivo TXT - "
                                                                "ZOQ/QAJ/ZIFT/YEQ (PRÉVIA) ?"));
        if (resposta == mrOk && m_codigo == 6000410)
            resposta = MensagemPadrao(MsgPergunta, aviso + QStringLiteral("Geração de TXT - MALORIN \r\rConfirma ?"));
        // A refusal ends before the routine is called, yet the dialog still closes with mrOk, so
        // the caller learns of it only through the error text.
        if (resposta != mrOk) {
            m_concluido = false;
            m_erro = QStringLiteral("Procedimento cancelado.");
            return;
        }
        lblInfo1->setText(QStringLiteral("Gerando TXT ") + nome);
    }
    const TRotinaProcesso rotina = RotinaProcesso(m_codigo);
    if (!rotina) {
        m_concluido = false;
        m_erro = QStringLiteral("Erro ao gerar TXT ") + nome;
        return;
    }
    // Cleared first because the choice of failure text below depends on what this routine leaves
    // in them.
    execucao.Contagem = 0;
    execucao.Mensagem.clear();
    m_concluido = rotina(execucao);
    // Copied on success too: a routine that returns true but leaves a text here is still turned
    // into a failure by ExecutaProcesso.
    m_erro = execucao.Erro;
    if (m_concluido) {
        // Overwrites the caller's first text, so PreparaProcesso has to be called again before
        // another run that needs it.
        m_parametros[0] = QString::number(execucao.Contagem);
    } else if (m_erro.isEmpty()) {
        // A failure without a text is sorted by the count: with 3 records the DURN extract says
        // "Erro ao gerar TXT DURN"; with 0 the routine's message is used, or else the "Nenhum
        // estabelecimento" text.
        if (execucao.Contagem != 0)
            m_erro = QStringLiteral("Erro ao gerar TXT ") + nome;
        else if (!execucao.Mensagem.isEmpty())
            m_erro = execucao.Mensagem;
        else
            m_erro = QString::fromUtf8("Nenhum estabelecimento atende às condições para geração do TXT ") + nome +
                     QLatin1Char('.');
    }
}

// Trouble here is only logged, so m_erro keeps the reason why the upgrade failed. A missing
// ZARVO.INI ends it quietly.
void TfrmDlgExecProcessos::CopiaConfiguracao()
{
    // A failed upgrade keeps the station's settings as "volk.ini" beside
    // them, written aside and renamed when whole.
    const QString pasta = platform::programDir();
    // Joined without a separator, so programDir must end in one.
    const QString origem = pasta + QStringLiteral("ZARVO.INI");
    if (!QFileInfo::exists(origem))
        return;
    const QString destino = pasta + QStringLiteral("volk.ini");
    const QString temporario = destino + QStringLiteral(".tmp");
    // QFile::copy does not overwrite, so a leftover temporary file would make the copy fail.
    QFile::remove(temporario);
    if (!QFile::copy(origem, temporario)) {
        GravaLogErro(QStringLiteral("uDlgExecProcessos - CopiaConfiguracao - 001 - ") + temporario);
        return;
    }
    // QFile::rename does not overwrite either. The old copy is removed only now, when the new one
    // is complete beside it.
    QFile::remove(destino);
    if (!QFile::rename(temporario, destino)) {
        QFile::remove(temporario);
        GravaLogErro(QStringLiteral("uDlgExecProcessos - CopiaConfiguracao - 002 - ") + destino);
    }
}

// ExecutaProcesso and the Cancel button both end here, so one check covers them.
void TfrmDlgExecProcessos::done(int resultado)
{
    // Nothing closes the dialog while its routine runs: it closes itself
    // with mrOk when the routine returns.
    if (m_executando)
        return;
    TfrmDlgPadrao::done(resultado);
}

bool TfrmDlgExecProcessos::FormKeyDown(QKeyEvent *tecla)
{
    // Escape is swallowed during a run and the base does not see it; other keys still reach the
    // base.
    if (m_executando && tecla->key() == Qt::Key_Escape)
        return true;
    return TfrmDlgPadrao::FormKeyDown(tecla);
}

void TfrmDlgExecProcessos::closeEvent(QCloseEvent *e)
{
    // Closing from the window frame arrives as this event, and ignoring it keeps the window open
    // until the routine returns.
    if (m_executando) {
        e->ignore();
        return;
    }
    TfrmDlgPadrao::closeEvent(e);
}
