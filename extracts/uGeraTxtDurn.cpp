/*
 * Writes a comma-separated text file of care teams: a type 1 line per team, followed by a type 2
 * line for each professional found for it. GeraTxtDurn reads the open competence, has Selecao
 * build the team query from the filters and runs that query twice, first to count and then to
 * write. A second query object is reused inside the loop for the details of the current team. Each
 * line goes through Grava, which raises ErroDurn on a short write, so one catch block deals with
 * file and database errors alike. The output grows in a .tmp file beside the target and is renamed
 * as the last step.
 */
#include "uGeraTxtDurn.h"

#include "Cp1252.h"
#include "FbDatabase.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uLogErro.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QStringList>

#include <stdexcept>

namespace {

// Opening shared by both reasons in MotivoNenhuma, which append their own sentence after the blank
// line.
const QString kNenhuma = QStringLiteral("Nenhum estabelecimento atende às condições para geração do TXT DURN. \r\r");

// The team types the primary-care system takes.
const char kTiposEquipe[] = "'01', '02', '03', '04', '10', '11', '12', '13', '39', '14', '15', '16', '17', '18', "
                            "'19', '20', '21', '24', '25', '26', '27', '28', '29', '30', '31', '32', '33', '34', "
                            "'35', '36', '37', '38'";

// A code cut to its width and zero-filled on the left.
QString Codigo(const QString &valor, int largura)
{
    // The cut comes first, so the result has exactly `largura` characters: with width 7, "123"
    // gives "0000123" and "12345678" gives "1234567". An empty value gives only zeros.
    return valor.left(largura).rightJustified(largura, QLatin1Char('0'));
}

// A name whole, with its commas as blanks so that no field shifts.
QString Nome(QString valor)
{
    // Grava joins the fields without quotes, so a comma inside a name would be read as a
    // separator. The replacement is one for one and keeps the length.
    return valor.replace(QLatin1Char(','), QLatin1Char(' '));
}

// A yes/no column as the file codes it: "1" for yes and "2" for no. Whatever is not exactly "1"
// counts as no.
QString Bandeira(const db::Query &q, const char *coluna)
{
    return q.asString(QLatin1String(coluna)) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2");
}

// Carries the message as a QString beside the base class's UTF-8 copy, so the log gets its accents
// without a conversion through the local 8-bit encoding.
struct ErroDurn : std::runtime_error {
    explicit ErroDurn(const QString &texto) : std::runtime_error(texto.toStdString()), mensagem(texto) {}
    QString mensagem;
};

// Builds the team query. The inner joins drop a team that lacks its area, its segment or a valid
// row of its establishment for the competence. The coalesce calls let null statuses and null
// deactivation reasons pass as empty.
QString Selecao(const QString &unidade, const QString &codmungest, const QString &convenio)
{
    QString sql = QStringLiteral(
                      "select e.volk, e.nome_fanta, e.codmungest, e.unidade_id, a.cd_segmento, s.ds_segmento, "
                      "s.tp_segmento, q.cod_area, a.ds_area, q.tp_equipe, q.dt_ativacao, q.seq_equipe, "
                      "q.tp_pop_assist_assent, q.tp_pop_assist_quilomb, q.tp_pop_assist_geral, "
                      "q.tp_pop_assist_escola, q.tp_pop_assist_pronasci, q.tp_pop_assist_indigena, "
                      "q.tp_pop_assist_ribeirinha, q.co_equipe, q.tp_pop_assist_priv_liberdade, "
                      "q.tp_pop_assist_conflito_lei "
                      "from lprax037 q join lprax004 e on e.unidade_id = q.unidade_id "
                      "join lprax041 a on a.cod_mun = q.cod_mun and a.cod_area = q.cod_area "
                      "join lprax040 s on s.cod_mun = q.cod_mun and s.cd_segmento = a.cd_segmento "
                      "join lprax057 n on n.volk = e.volk and n.cod_mun = e.codmungest "
                      "and n.competencia = :pCompetencia and n.status_estab = '1' "
                      "where e.statusmov in ('2', '3') and coalesce(q.statusmov, '') <> '1' and q.tp_equipe in (")
                  + QLatin1String(kTiposEquipe) + QStringLiteral(") and coalesce(e.cd_motivo_desab, '') = ''");
    // The establishment key wins over the municipality, and with both empty no key condition is
    // added. The parameters present in the text therefore depend on the filters, which
    // DefineParametros allows for.
    if (!unidade.isEmpty())
        sql += QStringLiteral(" and e.unidade_id = :pUnidade");
    else if (!codmungest.isEmpty())
        sql += QStringLiteral(" and e.codmungest = :pCodMunGest");
    // "0" adds no agreement condition, "1" asks for a row with cod_conven '01', and another value
    // asks for its absence.
    if (convenio != QLatin1String("0"))
        sql += (convenio == QLatin1String("1") ? QStringLiteral(" and exists") : QStringLiteral(" and not exists"))
               + QStringLiteral(" (select 1 from lprax006 c where c.unidade_id = e.unidade_id and c.cod_conven = '01')");
    return sql;
}

// Sets only the parameters that the statement names, so a caller can pass the full list whichever
// filters Selecao wrote.
void DefineParametros(db::Query &q, const std::initializer_list<std::pair<const char *, QString>> &valores)
{
    const QStringList nomes = q.paramNames();
    for (const auto &v : valores)
        if (nomes.contains(QLatin1String(v.first), Qt::CaseInsensitive))
            q.setText(QLatin1String(v.first), v.second);
}

// Finds out why the selection came back empty, testing the more general cause first: no team at
// all with a usable status, then no validity rows for the competence. It reuses the caller's query
// object, which must be closed on entry.
QString MotivoNenhuma(db::Query &q, const QString &competencia)
{
    q.setSql(QStringLiteral("select count(*) from lprax037 where coalesce(statusmov, '') <> '1'"));
    q.open();
    const bool consistidas = q.asInt(0) > 0;
    q.close();
    if (!consistidas)
        return kNenhuma + QStringLiteral("Não existe na base local nenhuma equipe consistida.");
    q.setSql(QStringLiteral("select count(*) from lprax057 where competencia = :pCompetencia"));
    q.setText(QStringLiteral("pCompetencia"), competencia);
    q.open();
    const bool validos = q.asInt(0) > 0;
    q.close();
    // The competence is held as year then month, so "202405" is shown as 05/2024.
    if (!validos)
        return kNenhuma
               + QStringLiteral("O Arquivo de VOLK Válidos que foi atualizado na base local não contempla a "
                                "competência : ")
               + competencia.mid(4, 2) + u'/' + competencia.left(4) + QStringLiteral(". \r")
               + QStringLiteral("Favor baixar um arquivo atualizado do site ZARVO e atualizar no menu : "
                                "Utilitários / Atualizar Bases / VOLK válidos/expirados.");
    // Neither general cause applies, so the filters left nothing; the caller then returns false
    // with an empty message.
    return QString();
}

// Writes one record, converted to code page 1252 and ended by CR LF. Fewer bytes written than
// asked for counts as a failure and ends the run.
void Grava(QFile &f, const QStringList &campos)
{
    const QByteArray linha = platform::toCp1252(campos.join(QLatin1Char(','))) + "\r\n";
    if (f.write(linha) != linha.size())
        throw ErroDurn(f.fileName() + QStringLiteral(": ") + f.errorString());
}

} // namespace

bool GeraTxtDurn(QProgressBar *gauge, const QString &unidade, const QString &codmungest, const QString &convenio,
                 const QString &folder, int &count, QString &msg)
{
    // Both outputs are reset before the first return, so the caller does not read values left from
    // an earlier run.
    count = 0;
    msg.clear();
    if (!dmMain || !dmConsultas)
        return false;
    QString competencia;
    dmConsultas->BuscaCompetenciaAberta(true, competencia);
    dmMain->DefineModoHistorico(false);
    // Paired with ReiniciaConsulta(false), which each return below calls first; a new way out must
    // do the same.
    dmMain->ReiniciaConsulta(true);

    QString pasta = QDir::fromNativeSeparators(folder);
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    const QString nome = pasta + QStringLiteral("VK") + competencia + QStringLiteral(".txt");
    // The work file lies in the target folder, so the final step is a plain rename within one
    // directory.
    const QString trabalho = nome + QStringLiteral(".tmp");
    QFile arquivo(trabalho);
    try {
        db::Query equipes(&dmMain->ibDbMain, &dmMain->ibtConsultas);
        db::Query membros(&dmMain->ibDbMain, &dmMain->ibtConsultas);
        equipes.setSql(Selecao(unidade, codmungest, convenio));
        DefineParametros(equipes, {{"pCompetencia", competencia}, {"pUnidade", unidade}, {"pCodMunGest", codmungest}});
        // The teams are counted first for the gauge.
        equipes.open();
        int total = 0;
        for (; !equipes.eof(); equipes.next())
            ++total;
        equipes.close();
        // Leaves before the work file is opened, so an empty selection touches nothing on disk. It
        // also keeps the percentage further down from dividing by zero.
        if (total == 0) {
            msg = MotivoNenhuma(membros, competencia);
            dmMain->ReiniciaConsulta(false);
            return false;
        }
        if (gauge) {
            gauge->setRange(0, 100);
            gauge->setValue(0);
        }
        QCoreApplication::processEvents();
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw ErroDurn(trabalho + QStringLiteral(": ") + arquivo.errorString());

        equipes.open();
        for (; !equipes.eof(); equipes.next()) {
            const QString volk = Codigo(equipes.asString(QStringLiteral("volk")), 7);
            const QString munGest = equipes.asString(QStringLiteral("codmungest"));
            const QString area = equipes.asString(QStringLiteral("cod_area"));
            const QString seq = equipes.asString(QStringLiteral("seq_equipe"));

            // The other team's area: the largest one a member names.
            membros.setSql(QStringLiteral("select distinct cod_area_outraequipe from lprax038 where cod_mun = :pMun "
                                          "and cod_area = :pArea and seq_equipe = :pSeq and "
                                          "coalesce(cod_area_outraequipe, '') <> '' order by 1 desc"));
            DefineParametros(membros, {{"pMun", munGest}, {"pArea", area}, {"pSeq", seq}});
            membros.open();
            // The descending order puts the largest area in the first row. Without a row the value
            // stays empty and Codigo writes it as "0000".
            const QString outraArea = membros.eof() ? QString() : membros.asString(0);
            membros.close();

            // A seven-digit code loses its last digit here: "5300108" becomes "530010".
            QString municipio = Codigo(munGest, 6);
            // The Federal District is one municipality to the team file.
            if (municipio.startsWith(QLatin1String("53")))
                municipio = QStringLiteral("530010");
            // Without an activation date this stays empty and is padded to ten blanks, so the
            // field keeps its width.
            QString ativacao;
            if (!equipes.isNull(QStringLiteral("dt_ativacao")))
                ativacao = equipes.asDate(QStringLiteral("dt_ativacao")).toString(QStringLiteral("dd/MM/yyyy"));
            // The fields are known to the reader by position alone, so their order is the format.
            // Free text passes through Nome, and the codes through Codigo for their width.
            Grava(arquivo,
                  {QStringLiteral("1"), volk, Nome(equipes.asString(QStringLiteral("nome_fanta"))),
                   Codigo(equipes.asString(QStringLiteral("cd_segmento")), 2),
                   Nome(equipes.asString(QStringLiteral("ds_segmento"))),
                   equipes.asString(QStringLiteral("tp_segmento")) == QLatin1String("1") ? QStringLiteral("01")
                                                                                         : QStringLiteral("02"),
                   Codigo(area, 4), Nome(equipes.asString(QStringLiteral("ds_area"))),
                   Codigo(equipes.asString(QStringLiteral("tp_equipe")), 2), ativacao.left(10).leftJustified(10),
                   Bandeira(equipes, "tp_pop_assist_assent"), Bandeira(equipes, "tp_pop_assist_quilomb"),
                   Bandeira(equipes, "tp_pop_assist_geral"), municipio, QStringLiteral("2.0"), Codigo(outraArea, 4),
                   competencia, Bandeira(equipes, "tp_pop_assist_escola"), Bandeira(equipes, "tp_pop_assist_pronasci"),
                   Bandeira(equipes, "tp_pop_assist_indigena"), Bandeira(equipes, "tp_pop_assist_ribeirinha"),
                   Codigo(equipes.asString(QStringLiteral("co_equipe")), 10),
                   Bandeira(equipes, "tp_pop_assist_priv_liberdade"), Bandeira(equipes, "tp_pop_assist_conflito_lei")});

            // Its professionals of a health occupation.
            membros.setSql(QStringLiteral("select p.nome_prof, m.microarea, m.cod_cbo, m.co_mun_atuacao from lprax038 m "
                                          "join lprax018 p on p.prof_id = m.prof_id join nprax026 c on c.cod_cbo = "
                                          "m.cod_cbo and c.tp_cbo_saude = 'S' where m.cod_mun = :pMun and m.cod_area "
                                          "= :pArea and m.seq_equipe = :pSeq and m.unidade_id = :pUnidade"));
            DefineParametros(membros, {{"pMun", Codigo(munGest, 6)},
                                       {"pArea", Codigo(area, 4)},
                                       {"pSeq", seq},
                                       {"pUnidade", equipes.asString(QStringLiteral("unidade_id"))}});
            membros.open();
            for (; !membros.eof(); membros.next())
                Grava(arquivo, {QStringLiteral("2"), volk, Nome(membros.asString(0)), Codigo(membros.asString(1), 2),
                                Codigo(membros.asString(2), 6), Codigo(membros.asString(3), 6)});
            membros.close();

            // Raised only after the team's line and those of its professionals were accepted by
            // Grava. With 3 of 12 teams done the gauge shows 25.
            ++count;
            if (gauge)
                gauge->setValue(count * 100 / total);
            QCoreApplication::processEvents();
        }
        equipes.close();
        // QFile buffers its writes, so a full disk may only show at the flush. The result is kept
        // and tested together with the error state after closing.
        const bool gravou = arquivo.flush();
        arquivo.close();
        if (!gravou || arquivo.error() != QFileDevice::NoError)
            throw ErroDurn(trabalho + QStringLiteral(": ") + arquivo.errorString());
        // QFile::rename does not replace an existing file, so the earlier one must go first. Up to
        // this point the run has left it untouched.
        QFile::remove(nome);
        if (!QFile::rename(trabalho, nome))
            throw ErroDurn(nome);
    } catch (const std::exception &e) {
        // The two known error types supply their own QString message; other exceptions fall back
        // to what().
        const auto *durn = dynamic_cast<const ErroDurn *>(&e);
        const auto *banco = dynamic_cast<const db::Error *>(&e);
        GravaLogErro(QStringLiteral("uMovDurn 001 ")
                     + (durn ? durn->mensagem : banco ? banco->message() : QString::fromLocal8Bit(e.what())));
        // Closed before the removal because Windows does not delete a file that is still open.
        arquivo.close();
        // The part already written is no file for the primary-care system.
        QFile::remove(trabalho);
        msg = QStringLiteral("Erro ao gerar TXT DURN");
        dmMain->ReiniciaConsulta(false);
        if (gauge)
            gauge->setVisible(false);
        return false;
    }
    dmMain->ReiniciaConsulta(false);
    if (gauge)
        gauge->setVisible(false);
    QCoreApplication::processEvents();
    return true;
}
