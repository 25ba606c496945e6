// The conversion steps of the database upgrade: what the rows of an older
// base need after their reload (services, occupation codes, establishments,
// teams, beds and professionals). Each works on the connected bases of the
// main data module and returns true when done; the four that the driver
// wraps in its own update transaction say so.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>

// --- Services ---
bool DeParaServicoClassificacao();
bool DeParaServicosExcluidos();
bool DeParaServicos015Excluidos();
bool DeParaServico121();
bool DeParaServicoExcluido2200();
bool AtualizaEnderecoComplementar();
bool AcertaIndicadores_LPRAX032();   // inside the driver's transaction
bool ExcluiServico138();             // inside the driver's transaction
bool IncluiServico155();
bool DeParaServico121_012();
bool DeParaServico137_001();
bool AcertaEnderecoComplementar_LPRAX032();
bool DeParaServico130_002();

// --- Occupation codes ---
bool DeParaCBO223620();
bool DeParaCBO2335C3();
bool DeParaDifCBO2530();
bool DeParaCBO2530();
bool DeParaCBO2530Historico();
bool DeParaCBO2900();
bool DeParaCBO2900Historico();

// --- Establishments, teams and beds ---
bool DeParaServicoTipoEstab();
bool AtualizaNomesReferenciaEquipes();
bool DeParaLeitos616263();
bool DeParaDadosBancarios();
bool DeParaIncentivosIAEPI();
bool DeParaAvaliacaoPNASS();
bool EncerraIncentivo8106();
bool DePara_TipoEstab73_SubTipos004e005_TipoEstab73_SubTipo003();

// --- Professionals and links ---
bool AtualizaVinculoProfissionais();     // inside the driver's transaction
bool ExcluiProfSemVinculo_LPRAX018();    // inside the driver's transaction
bool VoltaFlagN_AcertoNomeProf();

namespace conversao {

using TParametros = QList<std::pair<QString, QVariant>>;

// One statement on the update query of the main data module, inside the
// update transaction already begun; raises db::Error.
int Executa(const QString &sql, const TParametros &parametros = {});
// The rows of a query read in the update transaction, every value as text
// (null as an empty text); raises db::Error.
QList<QStringList> Le(const QString &sql, const TParametros &parametros = {});
// Begins an update transaction, runs `corpo`, commits. On an error: logs
// `local` followed by the error text, rolls back, false.
bool EmTransacao(const QString &local, const std::function<void()> &corpo);
// The statements of a step, in one update transaction.
bool ExecutaTodas(const QString &local, const QStringList &sqls);
// The statements of a step inside the caller's transaction; logs and stops
// at the first that fails.
bool ExecutaSemTransacao(const QString &local, const QStringList &sqls);

} // namespace conversao
