/*
 * Runs a list of library calls inside a Qt event loop and prints a tagged line for what each one
 * returned or showed. ExecutaChamadas starts a repeating timer and then hands the calls, in order,
 * to Chama. While a call blocks in a modal box or window, the timer keeps firing in that nested
 * loop and Responde closes it, so the call can return. The records passed in are built here and
 * compared with a copy afterwards. A QApplication must exist before ExecutaChamadas is entered.
 */
#include "Chamadas.h"

#include "Rozorove.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {

// The reader splits the output at line breaks, so a text "a", break, "b" goes out as the single
// line a\nb with a literal backslash. Flushing each line keeps what was already written if the
// process dies in a later call.
void Escreve(const QString &linha)
{
    QString l = linha;
    l.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    std::fputs(l.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// How long a box or window stays before it is answered (kVariavelEspera),
// so that a person or a screenshot can look at it; at once by default.
QElapsedTimer g_desde;
// The window now being timed, used only for comparing addresses; null when none is.
QWidget *g_vista = nullptr;

// With a wait of 500, the first tick that sees w starts the clock and answers false; later ticks
// do so until 500 ms have passed. An unset or non-numeric variable reads as 0, which means no
// wait.
bool Esperou(QWidget *w)
{
    const int espera = qEnvironmentVariableIntValue(kVariavelEspera);
    if (espera <= 0)
        return true;
    if (w != g_vista) {
        g_vista = w;
        g_desde.start();
    }
    return g_desde.elapsed() >= espera;
}

// Answers the box or window the library shows modally: a message box with
// its first button, a window with its "Sair".
void Responde()
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w || !Esperou(w))
        return;
    // Cleared before closing, because the next window may be allocated at the same address and
    // would otherwise inherit the elapsed time.
    g_vista = nullptr;
    // QMessageBox derives from QDialog, so it has to be tested first or its text would never be
    // written.
    if (auto *caixa = qobject_cast<QMessageBox *>(w)) {
        Escreve(QStringLiteral("M ") + caixa->windowTitle() + QLatin1Char('\t') + caixa->text());
        caixa->done(QMessageBox::Ok);
        return;
    }
    if (auto *dialogo = qobject_cast<QDialog *>(w)) {
        Escreve(QStringLiteral("J ") + dialogo->windowTitle());
        dialogo->done(5);
    }
}

TEstabelecimento Estabelecimento(const QString &chave)
{
    TEstabelecimento e;
    e.unidade_id = chave;
    e.nome_fanta = QStringLiteral("NOME DO CHAMADOR");
    e.statusmov = QStringLiteral("9");
    TAtendimentoPrestado a;
    a.codatprest = QStringLiteral("01");
    e.AtendimentosPrestados << a;
    return e;
}

// Compares the fields that Estabelecimento fills. value(0) yields a default entry for an empty
// list, so two empty lists compare equal without an index out of range.
bool Igual(const TEstabelecimento &a, const TEstabelecimento &b)
{
    return a.unidade_id == b.unidade_id && a.nome_fanta == b.nome_fanta && a.statusmov == b.statusmov
           && a.AtendimentosPrestados.size() == b.AtendimentosPrestados.size()
           && a.AtendimentosPrestados.value(0).codatprest == b.AtendimentosPrestados.value(0).codatprest;
}

TProfissional Profissional(const QString &chave, const QString &status)
{
    TProfissional p;
    p.prof_id = chave;
    p.nome_prof = QStringLiteral("NOME DO CHAMADOR");
    // A CPF, so that the professional rules find nothing in the record.
    p.cpf_prof = QStringLiteral("52998224725");
    p.statusmov = status;
    TVinculoProf v;
    v.cod_cbo = QStringLiteral("225125");
    p.Vinculos << v;
    return p;
}

bool Igual(const TProfissional &a, const TProfissional &b)
{
    return a.prof_id == b.prof_id && a.nome_prof == b.nome_prof && a.statusmov == b.statusmov
           && a.Vinculos.size() == b.Vinculos.size() && a.Vinculos.value(0).cod_cbo == b.Vinculos.value(0).cod_cbo;
}

// Arguments go by position: "K,355030,0001,0002" gives area 0001 and team 0002. Trailing arguments
// left out become empty strings.
TEquipe Equipe(const QStringList &a)
{
    TEquipe e;
    e.unidade_id = a.value(0);
    e.cod_mun = a.value(1);
    e.cod_area = a.value(2);
    e.seq_equipe = a.value(3);
    e.nm_referencia = QStringLiteral("EQUIPE DO CHAMADOR");
    return e;
}

bool Igual(const TEquipe &a, const TEquipe &b)
{
    return a.unidade_id == b.unidade_id && a.cod_mun == b.cod_mun && a.cod_area == b.cod_area
           && a.seq_equipe == b.seq_equipe && a.nm_referencia == b.nm_referencia;
}

void Chama(const QString &chamada)
{
    // "prof:P5,1" splits into the name "prof" and the arguments "P5" and "1"; a call without a
    // colon gets one empty argument.
    const QString nome = chamada.section(QLatin1Char(':'), 0, 0);
    const QStringList a = chamada.section(QLatin1Char(':'), 1).split(QLatin1Char(','));
    bool resultado = false;
    bool intacto = true;
    if (nome == QLatin1String("estab") || nome == QLatin1String("advestab")) {
        const TEstabelecimento e = Estabelecimento(a.value(0));
        // Taken before the call, so that the comparison afterwards shows a change the library made
        // to the caller's record.
        const TEstabelecimento copia = e;
        resultado = nome == QLatin1String("estab") ? RozoroveEstabIndivDll(e) : AdverteEstabIndivDll(e);
        intacto = Igual(e, copia);
    } else if (nome == QLatin1String("equipe")) {
        const TEquipe e = Equipe(a);
        const TEquipe copia = e;
        resultado = RozoroveEquipeDll(e);
        intacto = Igual(e, copia);
    } else if (nome == QLatin1String("prof") || nome == QLatin1String("advprof")) {
        const TProfissional p = Profissional(a.value(0), a.value(1));
        const TProfissional copia = p;
        resultado = nome == QLatin1String("prof") ? RozoroveProfIndivDll(p) : AdverteProfIndivDll(p);
        intacto = Igual(p, copia);
    } else if (nome == QLatin1String("abreconsist")) {
        AbreFormConsist();
    } else if (nome == QLatin1String("abreadvert")) {
        AbreFormadvert();
    } else if (nome == QLatin1String("versao")) {
        // A starting text that shows up in the V line if the library leaves the string alone.
        QString versao = QStringLiteral("antes");
        VersaoDll(versao);
        Escreve(QStringLiteral("V ") + versao);
        return;
    }
    // The window calls return nothing and keep the initial values, so they print "R abreconsist 0
    // 1".
    Escreve(QStringLiteral("R %1 %2 %3").arg(chamada).arg(resultado ? 1 : 0).arg(intacto ? 1 : 0));
}

} // namespace

int ExecutaChamadas(const QString &chamadas)
{
    QTimer resposta;
    resposta.setInterval(10);
    QObject::connect(&resposta, &QTimer::timeout, &Responde);
    resposta.start();

    bool fimProprio = false;
    // A zero delay holds the calls back until exec runs. Capturing by reference is sound because
    // exec returns before this function's locals go.
    QTimer::singleShot(0, [&] {
        for (const QString &c : chamadas.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            Chama(c);
        // Ends the loop unless the library already did.
        QTimer::singleShot(0, [&] {
            // Reached only if the loop is still running after the last call; when the library has
            // quit it, exec returns first and the flag stays false.
            fimProprio = true;
            QCoreApplication::exit(0);
        });
    });
    // Should a box stay unanswered, the test still ends.
    QTimer::singleShot(120000, [] { QCoreApplication::exit(3); });
    const int status = QCoreApplication::exec();
    Escreve(QStringLiteral("F %1").arg(fimProprio ? 0 : 1));
    return status;
}
