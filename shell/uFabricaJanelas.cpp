#include "uFabricaJanelas.h"

#include "uDlgPadrao.h"

#include <QHash>
#include <QLabel>
#include <QPair>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

namespace {

struct TEntrada {
    TFabricaJanela fabrica;
    TRotinaFuncao rotina;
    TPosseJanela posse = TPosseJanela::Propria;
};

using TChave = QPair<int, QString>;

QHash<TChave, TEntrada> &Tabela()
{
    static QHash<TChave, TEntrada> tabela;
    return tabela;
}

const char kPropriedadeClasse[] = "ClasseSubstituida";

// The stand-in of a window or routine that a later version brings: a small
// dialog under the class's name that says so and closes with "OK" as
// cancelled, as a dialog the user left would. Its caption names the command
// when one is given, the class otherwise.
class TfrmSubstituta : public TfrmDlgPadrao {
public:
    TfrmSubstituta(const QString &classe, QWidget *dono, const QString &legenda = QString()) : TfrmDlgPadrao(dono)
    {
        // "TfrmCadMant" becomes the form name "frmCadMant".
        QString nome = classe;
        if (nome.startsWith(QLatin1Char('T')))
            nome.remove(0, 1);
        setObjectName(nome);
        setProperty(kPropriedadeClasse, classe);
        setWindowTitle(QStringLiteral("ZARVO - ") + (legenda.isEmpty() ? classe : legenda));
        auto *layout = new QVBoxLayout(paCliente);
        auto *texto = new QLabel(QStringLiteral("Esta função ainda não está disponível nesta versão do ZARVO."),
                                 paCliente);
        texto->setObjectName(QStringLiteral("lblSubstituta"));
        texto->setWordWrap(true);
        layout->addWidget(texto);
        auto *ok = new QPushButton(QStringLiteral("OK"), paCliente);
        ok->setObjectName(QStringLiteral("btnOk"));
        layout->addWidget(ok, 0, Qt::AlignHCenter);
        QObject::connect(ok, &QPushButton::clicked, this, [this] { done(mrCancel); });
        resize(360, 120);
    }
};

} // namespace

void RegistraJanela(int codigo, const QString &classe, TFabricaJanela fabrica, TPosseJanela posse)
{
    TEntrada &entrada = Tabela()[TChave(codigo, classe)];
    entrada.fabrica = std::move(fabrica);
    entrada.rotina = nullptr;
    entrada.posse = posse;
}

void RegistraRotina(int codigo, const QString &nome, TRotinaFuncao rotina)
{
    TEntrada &entrada = Tabela()[TChave(codigo, nome)];
    entrada.fabrica = nullptr;
    entrada.rotina = std::move(rotina);
    entrada.posse = TPosseJanela::Propria;
}

void RemoveRegistro(int codigo, const QString &nome)
{
    Tabela().remove(TChave(codigo, nome));
}

bool JanelaRegistrada(int codigo, const QString &classe)
{
    const auto it = Tabela().constFind(TChave(codigo, classe));
    return it != Tabela().constEnd() && it->fabrica;
}

bool RotinaRegistrada(int codigo, const QString &nome)
{
    const auto it = Tabela().constFind(TChave(codigo, nome));
    return it != Tabela().constEnd() && it->rotina;
}

TPosseJanela PosseJanela(int codigo, const QString &classe)
{
    const auto it = Tabela().constFind(TChave(codigo, classe));
    if (it == Tabela().constEnd() || !it->fabrica)
        return TPosseJanela::Propria;
    return it->posse;
}

QWidget *CriaJanelaFuncao(int codigo, const QString &classe, QWidget *dono)
{
    const auto it = Tabela().constFind(TChave(codigo, classe));
    if (it != Tabela().constEnd() && it->fabrica) {
        // A copy: the factory may register further entries.
        const TFabricaJanela fabrica = it->fabrica;
        if (QWidget *janela = fabrica(dono))
            return janela;
    }
    return new TfrmSubstituta(classe, dono);
}

bool ExecutaRotinaFuncao(int codigo, const QString &nome, const QStringList &argumentos, const QString &legenda)
{
    const auto it = Tabela().constFind(TChave(codigo, nome));
    if (it != Tabela().constEnd() && it->rotina) {
        const TRotinaFuncao rotina = it->rotina;
        return rotina(codigo, argumentos);
    }
    MostraIndisponivel(nome, legenda);
    return false;
}

void MostraIndisponivel(const QString &nome, const QString &legenda, QWidget *dono)
{
    TfrmSubstituta substituta(nome, dono, legenda);
    substituta.exec();
}

bool EhJanelaSubstituta(const QWidget *janela)
{
    return janela && janela->property(kPropriedadeClasse).isValid();
}

QString ClasseSubstituida(const QWidget *janela)
{
    return janela ? janela->property(kPropriedadeClasse).toString() : QString();
}
