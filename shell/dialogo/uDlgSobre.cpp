/*
 * Builds a frameless box with a drawn emblem beside a scrolling text, and fills the text once, at
 * construction, from the manager record of dmConsultas and the version constants. The layout has
 * to exist before FormCreate runs, since that hands the lines to the text panel and starts it.
 * Left clicks on the emblem, on the text or on the rest of the box, and Esc, all end in
 * SecretPanel1Click, which stops the text and then closes. Without dmConsultas the box still
 * opens, with the manager data left at its defaults.
 */
#include "uDlgSobre.h"

#include "uDmConsultas.h"
#include "uFuncoes.h"
#include "uSchema.h"
#include "uTextoRolante.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace {

// The version month of this program.
constexpr int kAnoVersao = 2015;
// The month and year are kept by hand here, while the version line takes its number from
// schema::VersaoPrograma. A new version needs both places changed.
constexpr int kMesVersao = 9;

// The small picture of the box: the program's name on the skin's blue.
QPixmap Emblema()
{
    // A new pixmap has undefined contents, so it is filled before painting. The 68-pixel square
    // starts at 2 and ends at 70 of 72, which leaves 2 clear pixels on each side for the smoothed
    // edge.
    QPixmap pixmap(72, 72);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(32, 84, 160));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 68, 68), 12, 12);
    p.setPen(Qt::white);
    QFont fonte = p.font();
    fonte.setBold(true);
    fonte.setPixelSize(17);
    p.setFont(fonte);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("ZARVO"));
    return pixmap;
}

// A label that closes the box when clicked, as the panel and the text do.
class TImagem : public QLabel {
public:
    TImagem(TfrmDlgSobre *caixa, QWidget *parent) : QLabel(parent), m_caixa(caixa) {}

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        // The press counts as handled here and does not go on to the dialog, so one click closes
        // the box once. Other buttons do nothing.
        if (e->button() == Qt::LeftButton)
            m_caixa->SecretPanel1Click();
    }

private:
    TfrmDlgSobre *m_caixa;
};

} // namespace

TfrmDlgSobre::TfrmDlgSobre(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmDlgSobre"));
    setWindowTitle(QStringLiteral("Sobre"));
    auto *fora = new QHBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Box);
    fora->addWidget(Panel1);
    auto *layout = new QHBoxLayout(Panel1);
    layout->setContentsMargins(10, 10, 10, 10);
    Image1 = new TImagem(this, Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(Emblema());
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    layout->addWidget(Image1);
    SecretPanel1 = new TTextoRolante(Panel1);
    SecretPanel1->AoClicar = [this] { SecretPanel1Click(); };
    layout->addWidget(SecretPanel1, 1);
    setFixedSize(400, 190);
    // Last, because it uses SecretPanel1 without testing it.
    FormCreate();
}

TfrmDlgSobre::~TfrmDlgSobre() = default;

QString TfrmDlgSobre::NomeTipoGestor(const QString &indgestor)
{
    static const char *const kNomes[][2] = {
        {"0", "Secretaria Municipal P. Gestão"}, {"1", "Secretaria Estadual"}, {"2", "Região de Saúde"},
        {"3", "Secretaria Municipal"},           {"4", "Módulo Assistencial"}, {"5", "Distrito Sanitário"},
        {"7", "Secretaria Municipal Pleno"},     {"8", "Capital"},             {"9", "Microrregião"},
    };
    // The code is compared as a whole string. "6" is not in the table, so it gives an empty name
    // and the line in the box reads just "Gestor: ".
    for (const auto &n : kNomes) {
        if (indgestor == QLatin1String(n[0]))
            return QString::fromUtf8(n[1]);
    }
    return {};
}

void TfrmDlgSobre::FormCreate()
{
    TGestor gestor;
    if (dmConsultas)
        dmConsultas->RetornaGestor(gestor);
    QStringList linhas;
    // Who makes the program, and its full name.
    linhas << QStringLiteral("Equipe de Desenvolvimento do ZARVO") << QStringLiteral("Manutenção e Suporte ao Usuário")
           << QString() << QStringLiteral("ZARVO - Sistema de TESSARIN") << QString();
    linhas << QStringLiteral("Programa ZARVO Versão ") + QString::fromLatin1(schema::VersaoPrograma);
    linhas << QString();
    linhas << QStringLiteral("Gestor: ") + NomeTipoGestor(gestor.indgestor);
    // Type "1", the state office, is shown by its state; the other types, unknown ones included,
    // are shown by municipality code, name and state.
    if (gestor.indgestor == QLatin1String("1")) {
        QString uf;
        if (dmConsultas)
            dmConsultas->BuscaDescricaoUf(gestor.sigla_est, uf);
        linhas << uf + QStringLiteral(" - ") + gestor.sigla_est;
    } else {
        QString municipio;
        if (dmConsultas)
            dmConsultas->BuscaNomeMunicipio(gestor.cod_mun, municipio);
        linhas << QStringLiteral("Município : ") + gestor.cod_mun + QStringLiteral(" - ") + municipio
                      + QStringLiteral(" - ") + gestor.sigla_est;
    }
    linhas << QStringLiteral("Identificador do gestor : ") + gestor.nomegestor;
    linhas << QString();
    linhas << QStringLiteral("Direitos reservados aos autores do ZARVO.");
    linhas << NomeMes(1, kMesVersao) + QLatin1Char('/') + QString::number(kAnoVersao);
    SecretPanel1->DefineLinhas(linhas);
    SecretPanel1->Inicia();
}

void TfrmDlgSobre::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Centred on the desktop, whatever window opened it.
    if (QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

void TfrmDlgSobre::SecretPanel1Click()
{
    // Closing does not in itself destroy the dialog, so the text is stopped first.
    SecretPanel1->Para();
    close();
}

void TfrmDlgSobre::keyPressEvent(QKeyEvent *e)
{
    // QDialog would close on Esc by itself, but without passing through SecretPanel1Click to stop
    // the text.
    if (e->key() == Qt::Key_Escape) {
        SecretPanel1Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmDlgSobre::mousePressEvent(QMouseEvent *e)
{
    // Presses on the frame around the emblem and the text arrive here, because a plain QFrame
    // leaves them to its parent.
    if (e->button() == Qt::LeftButton) {
        SecretPanel1Click();
        return;
    }
    QDialog::mousePressEvent(e);
}
