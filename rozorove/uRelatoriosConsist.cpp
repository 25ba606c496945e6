/*
 * Builds the SQL of the criticism and warning reports and shows the result through the report
 * form. The report routines fill a TOpcoesRelatorio with statement, parameters, header lines and
 * flags, and MostraRelatorio carries it out, so they differ only in row table, condition, sort
 * order and flags. Keys travel as bound parameters, while conditions are appended to the text of
 * Consulta ahead of the order clause. A module name that a routine does not handle leaves its
 * statement empty.
 */
#include "uRelatoriosConsist.h"

#include "uAcompanhaRozorove.h"
#include "uDlgPadrao.h"
#include "uRelRozorovencia.h"

#include <QApplication>
#include <QLabel>

#include <memory>

namespace {

const QString kAguarde = QStringLiteral("AGUARDE A VISUALIZAÇÃO DO RELATÓRIO");

// The nine columns of every report over the rows of `tabela` (one of the
// library's two row tables), with the aliases that the windows' filters
// name: a municipality, b establishment, c row, d message. Only rows of an
// existing establishment join.
QString Consulta(const char *tabela, bool distintas)
{
    // The where clause is already open and the text ends in a space, so a condition appended to it
    // must begin with "and". For example, Consulta("trprax02", true) starts "select distinct
    // a.nome_mun" and reads its rows from "trprax02 c". The table name is pasted into the text and
    // must come from a constant in the code.
    return QStringLiteral("select %1a.nome_mun, c.unidade_id, b.nome_fanta, c.nome_mod, c.identifica, c.campo, "
                          "d.mensagem, b.volk, c.ocorrencia  from nprax005 a, lprax004 b, %2 c, mensagem d  "
                          "where c.unidade_id = b.unidade_id  and b.codmungest = a.cod_mun  and c.ocorrencia = "
                          "d.cod_mens ")
        .arg(distintas ? QStringLiteral("distinct ") : QString(), QLatin1String(tabela));
}

// The order has to match the report's grouping: unidade_id after nome_fanta stops the rows of two
// establishments with the same name from mixing, and nome_mod keeps a module's rows together.
// These columns are also in the select list, as SQL requires of a sorted select distinct.
const QString kOrdemCriticas =
    QStringLiteral(" order by a.nome_mun, b.nome_fanta, c.unidade_id, c.nome_mod, c.identifica");
// Without identifica the rows inside one module come in no fixed order.
const QString kOrdemAdvertencias = QStringLiteral(" order by a.nome_mun, b.nome_fanta, c.unidade_id, c.nome_mod");

// The condition of a report by module, its value in `parametros`; false
// for a module that none names.
bool CondicaoModulo(const QString &modulo, const QString &unidadeId, const QString &profId, QString &condicao,
                    TParametrosSql &parametros)
{
    // An untouched condition with a true result means the whole table.
    if (modulo == QLatin1String("TODOS"))
        return true;
    if (modulo == QLatin1String("MOD_BAS")) {
        condicao = QStringLiteral(" and c.unidade_id = :unidade_id ");
        parametros.append({QStringLiteral("unidade_id"), unidadeId});
        return true;
    }
    if (modulo == QLatin1String("MOD_PROF")) {
        // unidadeId is ignored here, so the rows may span several establishments.
        condicao = QStringLiteral(" and c.unidade_no = :unidade_no ");
        parametros.append({QStringLiteral("unidade_no"), profId});
        return true;
    }
    return false;
}

struct TOpcoesRelatorio {
    QString sql;
    TParametrosSql parametros;
    QString cabecalho1, cabecalho2;
    QString titulo; // replaces "RELATÓRIOS DE OCORRÊNCIAS" when given
    bool sumario = false;
    bool acompanha = false;
};

// The common steps of the launchers: the progress window where asked, the
// report form with its header lines and statement, and its preview. A
// statement that cannot be opened is told and shows no report: an empty
// preview would read as a base without findings.
void MostraRelatorio(const TOpcoesRelatorio &o)
{
    // With a plain QCoreApplication, or none, the progress window is left out even when the
    // options ask for it.
    const bool comJanelas = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
    std::unique_ptr<TFrmAcompanhaRozorove> acompanha;
    TFrmRelRozorovencia *form = nullptr;
    try {
        if (o.acompanha && comJanelas) {
            acompanha = std::make_unique<TFrmAcompanhaRozorove>();
            acompanha->setWindowTitle(kAguarde);
            acompanha->lblTitulo->setText(kAguarde);
            acompanha->Mostra(kAguarde);
        }
        // A plain pointer, since the preview may stay open after this function returns. It is
        // still null below if the constructor throws.
        form = new TFrmRelRozorovencia;
        FrmRelRozorovencia = form;
        form->QRLabel6().texto = o.cabecalho1;
        form->QRLabel29().texto = o.cabecalho2;
        if (!o.titulo.isEmpty())
            form->QRLabel13().texto = o.titulo;
        if (o.sumario)
            form->SummaryBand1Tag = 1;
        if (!form->AbreConsulta(o.sql, o.parametros)) {
            MensagemSimples(QStringLiteral("Não Abriu Consulta do Relatório"));
        } else {
            form->ImprimeRelatorio(true, true);
        }
    } catch (...) {
    }
    // Reached after a preview, a failed opening or an exception, because the catch rethrows
    // nothing. The query is released while the caller's data modules still exist.
    if (form) {
        form->LiberaConsulta();
        form->Fecha();
    }
    if (acompanha)
        acompanha->close();
}

} // namespace

void ImprimeRelatorioRozorovencia(int tipo, bool imprime, const QString &campo2, const QString &campo3,
                                  const QString &campo4, const QString &campo5, const QString &campo1,
                                  const TParametrosSql &parametros)
{
    if (!imprime)
        return;
    // The fields change meaning with the type. For 4 they are campo2 module, campo3 establishment,
    // campo4 professional, campo5 and campo1 the header lines; for 2 they are campo2 filter,
    // campo3 and campo1 the header lines, with campo4 and campo5 unused.
    if (tipo == 4)
        ImprimeRelatorioRozorovenciaModulo(campo2, campo3, campo4, campo5, campo1);
    else if (tipo == 2)
        ImprimeRelatorioRozorovenciaFiltro(campo2, parametros, campo3, campo1);
}

void ImprimeRelatorioRozorovenciaModulo(const QString &modulo, const QString &unidadeId, const QString &profId,
                                        const QString &cabecalho1, const QString &cabecalho2)
{
    TOpcoesRelatorio o;
    QString condicao;
    if (CondicaoModulo(modulo, unidadeId, profId, condicao, o.parametros))
        o.sql = Consulta("trprax02", true) + condicao + kOrdemCriticas;
    o.cabecalho1 = cabecalho1;
    o.cabecalho2 = cabecalho2;
    o.sumario = o.acompanha = modulo == QLatin1String("TODOS");
    MostraRelatorio(o);
}

void ImprimeRelatorioRozorovenciaFiltro(const QString &filtro, const TParametrosSql &parametros,
                                        const QString &cabecalho1, const QString &cabecalho2)
{
    TOpcoesRelatorio o;
    // The filter goes in as it is, so it must begin with "and", use the aliases a to d and name
    // its values as in `parametros`.
    o.sql = Consulta("trprax02", true) + filtro + kOrdemCriticas;
    o.parametros = parametros;
    o.cabecalho1 = cabecalho1;
    o.cabecalho2 = cabecalho2;
    o.sumario = o.acompanha = true;
    MostraRelatorio(o);
}

void ImprimeRelatorioRozorovenciaStatus(const QString &modulo, const QString &unidadeId, const QString &,
                                        const QString &cabecalho1, const QString &cabecalho2, const QString &status)
{
    TOpcoesRelatorio o;
    if (modulo == QLatin1String("MOD_BAS")) {
        // Both conditions must hold, so a team key finds rows only within the given establishment.
        o.sql = Consulta("trprax02", true) + QStringLiteral(" and c.unidade_id = :unidade_id  and c.status = :status ")
                + kOrdemCriticas;
        o.parametros = {{QStringLiteral("unidade_id"), unidadeId}, {QStringLiteral("status"), status}};
    }
    o.cabecalho1 = cabecalho1;
    o.cabecalho2 = cabecalho2;
    o.sumario = o.acompanha = modulo == QLatin1String("TODOS");
    MostraRelatorio(o);
}

void ImprimeRelatorioAdvertencia(const QString &modulo, const QString &unidadeId, const QString &profId,
                                 const QString &cabecalho)
{
    TOpcoesRelatorio o;
    QString condicao;
    // Without distinct, equal warning rows are printed as often as they occur. The summary and the
    // progress window stay off by default.
    if (CondicaoModulo(modulo, unidadeId, profId, condicao, o.parametros))
        o.sql = Consulta("trprax05", false) + condicao + kOrdemAdvertencias;
    o.cabecalho1 = cabecalho;
    o.titulo = QStringLiteral("Relatório de Advertência");
    MostraRelatorio(o);
}

void ImprimeRelatorioAdvertenciaFiltro(const QString &filtro, const TParametrosSql &parametros,
                                       const QString &cabecalho)
{
    TOpcoesRelatorio o;
    // Unlike the report by module, this one drops equal rows and sorts by identifica as well.
    o.sql = Consulta("trprax05", true) + filtro + kOrdemCriticas;
    o.parametros = parametros;
    o.cabecalho1 = cabecalho;
    o.titulo = QStringLiteral("Relatório de Advertência");
    o.acompanha = true;
    MostraRelatorio(o);
}
