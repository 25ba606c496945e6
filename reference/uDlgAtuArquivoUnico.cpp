/*
 * Loads the reference bases from one outer zip that holds an archive per base.
 * AtualizaArquivoUnico asks for the zip, unpacks it into a temporary folder, checks that it
 * belongs to the current competence and opens the modal dialog on that folder. The dialog's run
 * then walks the web catalogue, and each base but the postal codes passes through unpacking,
 * checking and import in a TCargaReferencia of its own. A failure at any of the three steps marks
 * the run as failed and moves on to the next base. DefineArquivo must come before the run, and the
 * folder must exist until the run ends.
 */
#include "uDlgAtuArquivoUnico.h"

#include "uAtualizaWeb.h"
#include "uBasesWeb.h"
#include "uDialogosArquivo.h"
#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uMainVolk.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The postal codes never come from the single archive.
constexpr int kCodigoCep = 5002400;
// The divisor of the overall gauge. It has to equal the number of catalogue entries other than
// kCodigoCep, or the gauge will not end at exactly 100.
constexpr int kBasesArquivoUnico = 13;

// Share of the bases already counted, rounded to the nearest whole percent: 1 of 13 is 7.69 and
// gives 8, 6 of 13 is 46.15 and gives 46, 13 of 13 gives 100.
int Percentual(int feitos)
{
    return int(std::nearbyint(double(feitos) * 100.0 / double(kBasesArquivoUnico)));
}

} // namespace

TfrmDlgAtuArquivoUnico::TfrmDlgAtuArquivoUnico(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDlgAtuArquivoUnico"));
    setWindowTitle(QStringLiteral("Atualização de Arquivo Único"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    suiMemo1 = new QPlainTextEdit(this);
    suiMemo1->setObjectName(QStringLiteral("suiMemo1"));
    suiMemo1->setReadOnly(true);
    // Wrapping is off and the font is fixed, so the notice keeps the line breaks and the indents
    // typed into its strings.
    suiMemo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    suiMemo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    suiMemo1->setMinimumSize(760, 260);
    suiMemo1->setPlainText(QStringList{
        QString(), QStringLiteral("ATENÇÃO!"), QString(),
        QStringLiteral("   Este procedimento poderá levar, dependendo do perfil  do computador e também do número de"),
        QStringLiteral("   Estabelecimentos e Profissionais de sua base de dados, alguns minutos ou até mesmo algumas"),
        QStringLiteral("   horas. Portanto, aguarde sua finalização."), QString(),
        QStringLiteral("   Obs.: Mesmo que o visualizador de processos do sistema operacional esteja sinalizando como"),
        QStringLiteral("            NÃO RESPONDENDO, pedimos que aguarde, pois o processo irá até o final."),
        QStringLiteral("            A INTERRUPÇÃO deste processo poderá levar à PERDA TOTAL do banco de dados.")}
                               .join(QLatin1Char('\n')));
    layout->addWidget(suiMemo1, 1);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setValue(0);
    layout->addWidget(Gauge1);
    Gauge2 = new QProgressBar(this);
    Gauge2->setObjectName(QStringLiteral("Gauge2"));
    Gauge2->setValue(0);
    layout->addWidget(Gauge2);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    suiBtnAtualizar = new QPushButton(QStringLiteral("Atualizar"), this);
    suiBtnAtualizar->setObjectName(QStringLiteral("suiBtnAtualizar"));
    suiBtnCancelar = new QPushButton(QStringLiteral("Fechar"), this);
    suiBtnCancelar->setObjectName(QStringLiteral("suiBtnCancelar"));
    botoes->addWidget(suiBtnAtualizar);
    botoes->addWidget(suiBtnCancelar);
    layout->addLayout(botoes);
    connect(suiBtnAtualizar, &QPushButton::clicked, this, [this] { suiBtnAtualizarClick(); });
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { suiBtnCancelarClick(); });
    // Comes last because FormCreate uses Label1, which has to exist by then.
    FormCreate();
}

// Only stores the two paths. The folder stays the caller's: the dialog neither creates nor removes
// it, and it must outlive the run, which looks up every per-base archive there.
void TfrmDlgAtuArquivoUnico::DefineArquivo(const QString &arquivo, const QString &pasta)
{
    m_arquivo = arquivo;
    m_pasta = pasta;
}

void TfrmDlgAtuArquivoUnico::FormCreate()
{
    Label1->clear();
}

// The run holds the GUI thread, so a new line is painted only because events are processed here.
// The same call also delivers clicks, which is why the run needs its m_executando guard.
void TfrmDlgAtuArquivoUnico::Adiciona(const QString &linha)
{
    suiMemo1->appendPlainText(linha);
    QCoreApplication::processEvents();
}

void TfrmDlgAtuArquivoUnico::TrocaUltima(const QString &linha)
{
    // The cursor starts at the beginning of the last block. Moving to the block's end with the
    // anchor kept selects the whole line, and insertText then replaces the selection.
    QTextCursor cursor(suiMemo1->document()->lastBlock());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(linha);
    QCoreApplication::processEvents();
}

void TfrmDlgAtuArquivoUnico::suiBtnAtualizarClick()
{
    // The import routines let the message loop run and are not re-entrant:
    // one run at a time.
    if (m_executando)
        return;
    // Set before the first Adiciona, which processes events: a press delivered there already
    // returns at the test above.
    m_executando = true;
    suiBtnAtualizar->setEnabled(false);
    Gauge1->setValue(0);
    Gauge2->setValue(0);
    Adiciona(QStringLiteral("  "));
    int feitos = 0;
    bool resultado = true;
    // The walk goes over its own copy of the catalogue, so a change to BasesWeb while events are
    // processed cannot disturb the loop.
    const QList<TBaseWeb> bases = BasesWeb;
    for (const TBaseWeb &base : bases) {
        const int codigo = base.CodigoFuncao.trimmed().toInt();
        if (codigo == kCodigoCep)
            continue;
        // Set before the base is counted, so the gauge shows the bases already left behind: at the
        // third base feitos is 2 and the gauge stands at 15.
        Gauge2->setValue(Percentual(feitos));
        const QString nome = NomeArquivoBaseWeb(base.Caminho);
        Adiciona(QStringLiteral("     Atualizando tabela : ") + nome + QStringLiteral("   AGUARDE... "));
        // Counted before any step can fail, so a base that is skipped by an error still moves the
        // overall gauge.
        ++feitos;
        TCargaReferencia carga;
        // The server name is looked up in the unpacked folder. A name that is not found comes back
        // empty, as the test in AtualizaArquivoUnico relies on.
        if (!carga.Descompacta(ArquivoSemCaixa(m_pasta, nome))) {
            Adiciona(QStringLiteral("     Erro ao descompactar ") + nome + QStringLiteral(" inválido."));
            resultado = false;
            continue;
        }
        // Each base is checked as an archive the user chose: a damaged one
        // loads nothing and the others still load.
        QString aviso;
        // The warning arrives as one string parted by "\r", and each part becomes a memo line of
        // its own below the waiting line.
        if (!carga.Valida(codigo, aviso)) {
            for (const QString &linha : aviso.split(QLatin1Char('\r')))
                Adiciona(QStringLiteral("     ") + linha.trimmed());
            resultado = false;
            continue;
        }
        QString erro;
        // The null overall gauge leaves Gauge2 to this loop, which counts whole bases; the routine
        // reports its own progress on Gauge1 and Label1.
        if (carga.Importa(codigo, Label1, Gauge1, nullptr, erro)) {
            // Importa is given no access to the memo, so the last line is still this base's
            // waiting line, and the outcome takes its place.
            TrocaUltima(QStringLiteral("     Tabela ") + nome + QStringLiteral(" atualizada."));
        } else {
            TrocaUltima(QStringLiteral("     Erro ao atualizar tabela ") + nome + QLatin1Char('.'));
            if (!erro.isEmpty())
                Adiciona(QStringLiteral("     ") + erro);
            resultado = false;
        }
    }
    suiBtnCancelar->setText(QStringLiteral("Fechar"));
    QCoreApplication::processEvents();
    Gauge2->setValue(Percentual(feitos));
    Label1->clear();
    const QString fim = resultado ? QStringLiteral("Arquivo único atualizado com sucesso.")
                                  : QStringLiteral("ERRO ao atualizar Arquivo único.");
    Adiciona(QString());
    Adiciona(fim);
    // Shown while m_executando is still set, so no second run can begin until the message has been
    // dealt with.
    MensagemSimples(fim);
    // A run that loaded everything loads once per opening; after a failed
    // one the archives are still there for another press.
    m_executando = false;
    suiBtnAtualizar->setEnabled(!resultado);
}

void TfrmDlgAtuArquivoUnico::suiBtnCancelarClick()
{
    close();
}

void AtualizaArquivoUnico(QWidget *dono)
{
    if (!dmMain || !dmConsultas)
        return;
    QString uf, competencia, mesAno;
    // The state and the competence form the expected file name. The first form of the competence
    // goes into file names, the second only into the warning text.
    dmConsultas->RetornaUfGestor(uf);
    dmConsultas->BuscaCompetenciaAtual(false, competencia);
    dmConsultas->BuscaCompetenciaAtual(true, mesAno);
    // The part after "|" is the name pattern. With uf "SP" and competencia "202401", for example,
    // it would be ZARVO_ARQUIVOS_SP_202401.zip.
    const QString arquivo = AbreArquivoDialogo(
        dono, QStringLiteral("Atualiza Arquivo Único"),
        QStringLiteral("Arquivo Arquivo Único ( ZARVO_ARQUIVOS.zip )|ZARVO_ARQUIVOS_") + uf + QLatin1Char('_')
            + competencia + QStringLiteral(".zip"),
        QString());
    if (arquivo.isEmpty())
        return;
    QLabel *lbl = frmMainVolk ? frmMainVolk->lblDescompactacao : nullptr;
    if (lbl) {
        lbl->setText(QStringLiteral("Aguarde, descompactando arquivo..."));
        lbl->show();
    }
    // Paints the waiting label before the unpacking blocks the thread. User input is held back, so
    // no other command can start in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QString atencao = QStringLiteral("ATENÇÃO : \r");
    // The per-base archives go into a folder of their own, which goes when
    // the dialog is done with them.
    const QString base = dmMain->RetornaPastaTemporaria();
    // QTemporaryDir does not create missing parent folders, so the base folder has to be there
    // first.
    QDir().mkpath(base);
    // The folder is removed when this local goes out of scope, on each of the early returns below
    // as well as after the dialog.
    QTemporaryDir pasta(QDir(base).filePath(QStringLiteral("arquivounico-XXXXXX")));
    const bool descompactado = pasta.isValid() && dmMain->ProcessaZip(0, arquivo, pasta.path(), QString(), {});
    if (lbl)
        lbl->hide();
    if (!descompactado) {
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgAviso, atencao + QStringLiteral("Arquivo Único inválido."));
        return;
    }
    // One entry stands for the whole archive: its name carries the competence, so its absence is
    // taken to mean an archive of another competence.
    const QString equipes =
        ArquivoSemCaixa(pasta.path(), QStringLiteral("EquipesBrasil_") + competencia + QStringLiteral(".zip"));
    if (equipes.isEmpty()) {
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgAviso, atencao
                                                                   + QStringLiteral("Arquivo Único não é da competência ")
                                                                   + mesAno + QStringLiteral(". Favor verificar"));
        return;
    }
    const QString gerado = QFileInfo(equipes).lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    if (TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgPergunta,
                                      QStringLiteral("Você está prestes a carregar o Arquivo Único\r\rGerado em ") + gerado
                                          + QStringLiteral("\r\rDeseja prosseguir ?"))
        != mrOk)
        return;
    // Declared after pasta and therefore destroyed before it. exec returns only once the dialog is
    // finished, so the unpacked archives are there for the whole run.
    TfrmDlgAtuArquivoUnico dialogo(dono);
    dialogo.DefineArquivo(arquivo, pasta.path());
    dialogo.exec();
}
