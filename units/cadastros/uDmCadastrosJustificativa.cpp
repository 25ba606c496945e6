// The justifications of a professional's links: the current one per
// establishment and ordinance article (lprax074) with every version in its
// log (lprax075), and the justification of a link kept that should have
// been ended (lprax097).
#include "uDmCadastros.h"

#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uLogErro.h"
#include "uValidacao.h"

#include <QDate>

namespace {

// Throws for an unreadable date, so it has to be called inside a writer's try block, where the
// error is logged and turned into false.
QDate DataAtu(const QString &texto)
{
    const QDate data = parseDate(texto);
    if (!data.isValid())
        throw db::Error(QStringLiteral("'%1' is not a valid date").arg(texto));
    return data;
}

// Builds the log text from a tag that already ends in "unidade_id : ". With the keys 12 and 34 the
// tail reads "12 - prof_id : 34 - " followed by the error. With an empty erro it serves as the
// prefix handed to encerra.
QString Mensagem(const char *tag, const QString &unidade_id, const QString &prof_id, const QString &erro)
{
    return QString::fromLatin1(tag) + unidade_id + QStringLiteral(" - prof_id : ") + prof_id + QStringLiteral(" - ")
           + erro;
}

// Binds the three columns that identify a justification. The same names appear in the insert,
// update and delete of lprax074 and in the number query and insert of lprax075, so one function
// serves them all.
void LigaChave(db::Query &q, const TJustificativaProf &j)
{
    q.setText(QStringLiteral("unidade_id"), j.unidade_id);
    q.setText(QStringLiteral("prof_id"), j.prof_id);
    q.setText(QStringLiteral("fl_artigo_port"), j.fl_artigo_port);
}

// Binds what is not part of the key. It may throw because of data_atu, and it does not set
// sq_justificativa, which lprax075 needs in addition.
void LigaTexto(db::Query &q, const TJustificativaProf &j)
{
    q.setText(QStringLiteral("ds_justificativa"), j.ds_justificativa);
    q.setText(QStringLiteral("co_mun_gestor"), j.co_mun_gestor);
    q.setText(QStringLiteral("ind_gestor"), j.ind_gestor);
    q.setDate(QStringLiteral("data_atu"), DataAtu(j.data_atu));
    q.setText(QStringLiteral("usuario"), j.usuario);
}

const char kTag074[] = "uDmCadastros - GravaDadosJustificativaProf - 002 - unidade_id : ";
// The removal of a justification has a tag of its own, so the log shows which branch of
// GravaDadosJustificativaProf failed.
const char kTagExclui074[] = "uDmCadastros - GravaDadosJustificativaProf - 001 - unidade_id : ";
const char kTag075[] = "uDmCadastros - GravaDadosLOGJustificativaProf - 001 - unidade_id : ";
const char kTagImp074[] = "uDmCadastros - GravaDadosJustificativaProfImp - 001 - unidade_id : ";
const char kTagImp075[] = "uDmCadastros - GravaDadosLOGJustificativaProfImp - 001 - unidade_id : ";
const char kTag097[] = "uDmCadastros - GravaDadosJustificativa_NaoDesligVincProf - 001 - unidade_id : ";

// Shared by the ordinary writer and the import. Its parameters are exactly those set by LigaChave
// and LigaTexto together.
const QString kInsere074 = QStringLiteral(
    "insert into lprax074 (unidade_id, prof_id, fl_artigo_port, ds_justificativa, co_mun_gestor, ind_gestor, "
    "data_atu, usuario) values (:unidade_id, :prof_id, :fl_artigo_port, :ds_justificativa, :co_mun_gestor, "
    ":ind_gestor, :data_atu, :usuario)");
// Has one parameter more than the insert above, sq_justificativa, which each caller has to set
// itself between the two binding functions.
const QString kInsere075 = QStringLiteral(
    "insert into lprax075 (unidade_id, prof_id, fl_artigo_port, sq_justificativa, ds_justificativa, co_mun_gestor, "
    "ind_gestor, data_atu, usuario) values (:unidade_id, :prof_id, :fl_artigo_port, :sq_justificativa, "
    ":ds_justificativa, :co_mun_gestor, :ind_gestor, :data_atu, :usuario)");

} // namespace

namespace {

// The manager of this database, today and the user stamped on a
// justification the manager writes.
void Carimba(TJustificativaProf &j, const QString &usuario)
{
    // These four fields are overwritten whatever the caller put in them. The import functions skip
    // this step and keep the origin, date and user that came with the record.
    dmConsultas->BuscaCodMunGestorBase(j.co_mun_gestor);
    dmConsultas->BuscaIndGestorBase(j.ind_gestor);
    // Written as day, month and year because LigaTexto reads the text back through parseDate;
    // another format here could make the writer refuse its own stamp.
    j.data_atu = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    j.usuario = usuario;
}

} // namespace

// Keeps at most the current text for a key: a filled text is inserted or updated, and a blank one
// removes the row. The parameter is a copy, so the stamp made below is not seen by the caller.
bool TDmCadastros::GravaDadosJustificativaProf(TJustificativaProf Justificativa, bool EmTransacao)
{
    TJustificativaProf &j = Justificativa;
    Gravacao gravacao(m_main, EmTransacao);
    if (!gravacao.iniciada())
        return false;
    bool ok = true;
    // Changed when the delete branch is taken, so that both the catch and encerra report the
    // branch that really ran.
    const char *tag = kTag074;
    try {
        if (!j.ds_justificativa.trimmed().isEmpty()) {
            Carimba(j, gravacao.usuario());
            QString atual;
            // The stored text decides between the two statements: a blank answer leads to the
            // insert, any other to the update.
            dmConsultas->BuscaJustificativaPort134(j.unidade_id, j.prof_id, j.fl_artigo_port, atual);
            // Both statements use the same parameter names, which is why the binding after the
            // choice is common to them. In the update the key goes into the where clause.
            db::Query &q = atual.trimmed().isEmpty()
                               ? comando(kInsere074)
                               : comando(QStringLiteral(
                                     "update lprax074 set ds_justificativa = :ds_justificativa, "
                                     "co_mun_gestor = :co_mun_gestor, ind_gestor = :ind_gestor, data_atu = :data_atu, "
                                     "usuario = :usuario where unidade_id = :unidade_id and prof_id = :prof_id "
                                     "and fl_artigo_port = :fl_artigo_port"));
            LigaChave(q, j);
            LigaTexto(q, j);
            q.exec();
        } else {
            // A text made of blanks counts as empty. No stamp is needed, since nothing remains to
            // carry it; the delete uses just the key, and deleting a key that has no row is not an
            // error.
            tag = kTagExclui074;
            db::Query &q = comando(QStringLiteral("delete from lprax074 where unidade_id = :unidade_id "
                                                  "and prof_id = :prof_id and fl_artigo_port = :fl_artigo_port"));
            LigaChave(q, j);
            q.exec();
        }
    } catch (const db::Error &e) {
        GravaLogErro(Mensagem(tag, j.unidade_id, j.prof_id, e.message()));
        ok = false;
    }
    return gravacao.encerra(ok, Mensagem(tag, j.unidade_id, j.prof_id, QString()));
}

// Adds a version to the log and does not touch earlier ones. A blank text is accepted as well, so
// the removal of a justification can be recorded as a version of its own.
bool TDmCadastros::GravaDadosLOGJustificativaProf(TJustificativaProf Justificativa, bool EmTransacao)
{
    TJustificativaProf &j = Justificativa;
    Gravacao gravacao(m_main, EmTransacao);
    if (!gravacao.iniciada())
        return false;
    bool ok = true;
    // The number of the new version is read inside the same error block: a
    // failing read is logged and the transaction rolled back like a failing
    // insert.
    try {
        Carimba(j, gravacao.usuario());
        db::Query &maior = comando(QStringLiteral(
            "select max(sq_justificativa) from lprax075 where unidade_id = :unidade_id and prof_id = :prof_id "
            "and fl_artigo_port = :fl_artigo_port"));
        LigaChave(maior, j);
        maior.open();
        // Over no rows max gives one row holding null, hence the isNull test beside eof. The first
        // version gets 0 + 1 = 1, and after a highest number of 4 the next one is 5.
        const int sq = ((maior.eof() || maior.isNull(0)) ? 0 : maior.asInt(0)) + 1;
        // Closed before the next command is prepared; sq already holds the value that is needed.
        maior.close();
        db::Query &q = comando(kInsere075);
        LigaChave(q, j);
        q.setInt(QStringLiteral("sq_justificativa"), sq);
        LigaTexto(q, j);
        q.exec();
    } catch (const db::Error &e) {
        GravaLogErro(Mensagem(kTag075, j.unidade_id, j.prof_id, e.message()));
        ok = false;
    }
    return gravacao.encerra(ok, Mensagem(kTag075, j.unidade_id, j.prof_id, QString()));
}

// Puts the current text and its log version in one transaction, so that neither is stored without
// the other. The two writers are called with true and leave the commit to this method.
bool TDmCadastros::GravaJustificativaProfComLog(TJustificativaProf Justificativa, bool GravaLog)
{
    const TJustificativaProf &j = Justificativa;
    Gravacao gravacao(m_main, false);
    if (!gravacao.iniciada())
        return false;
    // The && stops at the first failure: no version is logged for a text that could not be saved.
    // With GravaLog false the second writer is not called and the first one alone decides.
    const bool ok = GravaDadosJustificativaProf(j, true) && (!GravaLog || GravaDadosLOGJustificativaProf(j, true));
    return gravacao.encerra(ok, Mensagem(kTag074, j.unidade_id, j.prof_id, QString()));
}

// Insert for the import. It opens no transaction and ends none: the caller holds it and must act
// on a false result. It does not look for an existing row, so the key is expected to be free.
bool TDmCadastros::GravaDadosJustificativaProfImp(TJustificativaProf Justificativa)
{
    const TJustificativaProf &j = Justificativa;
    try {
        db::Query &q = comando(kInsere074);
        LigaChave(q, j);
        LigaTexto(q, j);
        q.exec();
    } catch (const db::Error &e) {
        GravaLogErro(Mensagem(kTagImp074, j.unidade_id, j.prof_id, e.message()));
        return false;
    }
    return true;
}

// The import's counterpart for the log: the version number comes with the record and is not
// calculated from the table.
bool TDmCadastros::GravaDadosLOGJustificativaProfImp(TJustificativaProf Justificativa)
{
    const TJustificativaProf &j = Justificativa;
    try {
        db::Query &q = comando(kInsere075);
        LigaChave(q, j);
        bool numero = false;
        // A numeric text such as " 7 " is bound as the number 7. Anything else is bound as text,
        // which leaves it to the database to accept or refuse the value instead of storing an
        // invented number.
        const int sq = j.sq_justificativa.trimmed().toInt(&numero);
        if (numero)
            q.setInt(QStringLiteral("sq_justificativa"), sq);
        else
            q.setText(QStringLiteral("sq_justificativa"), j.sq_justificativa);
        LigaTexto(q, j);
        q.exec();
    } catch (const db::Error &e) {
        GravaLogErro(Mensagem(kTagImp075, j.unidade_id, j.prof_id, e.message()));
        return false;
    }
    return true;
}

// Just adds a row; there is no update or delete here. The dates and the user of the record are
// ignored in favour of today and the user of the transaction.
bool TDmCadastros::GravaDadosJustificativa_NaoDesligVincProf(TJustificativa_NaoDesligVincProf Justificativa,
                                                             bool EmTransacao)
{
    const TJustificativa_NaoDesligVincProf &j = Justificativa;
    Gravacao gravacao(m_main, EmTransacao);
    if (!gravacao.iniciada())
        return false;
    bool ok = true;
    try {
        db::Query &q = comando(QStringLiteral(
            "insert into lprax097 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, nu_seq_solicita, "
            "dt_justificativa, ds_justificativa, data_atu, usuario) values (:unidade_id, :prof_id, :cod_cbo, "
            ":tp_wux_nao_wux, :ind_vinc, :nu_seq_solicita, :dt_justificativa, :ds_justificativa, :data_atu, "
            ":usuario)"));
        // Read once, so that dt_justificativa and data_atu cannot differ when the call runs across
        // midnight.
        const QDate hoje = QDate::currentDate();
        q.setText(QStringLiteral("unidade_id"), j.unidade_id);
        q.setText(QStringLiteral("prof_id"), j.prof_id);
        q.setText(QStringLiteral("cod_cbo"), j.cod_cbo);
        q.setText(QStringLiteral("tp_wux_nao_wux"), j.tp_wux_nao_wux);
        q.setText(QStringLiteral("ind_vinc"), j.ind_vinc);
        q.setText(QStringLiteral("nu_seq_solicita"), j.nu_seq_solicita);
        q.setDate(QStringLiteral("dt_justificativa"), hoje);
        q.setText(QStringLiteral("ds_justificativa"), j.ds_justificativa);
        q.setDate(QStringLiteral("data_atu"), hoje);
        // Taken from the transaction object, so the row names whoever is really writing and not
        // what the record claims.
        q.setText(QStringLiteral("usuario"), gravacao.usuario());
        q.exec();
    } catch (const db::Error &e) {
        GravaLogErro(Mensagem(kTag097, j.unidade_id, j.prof_id, e.message()));
        ok = false;
    }
    return gravacao.encerra(ok, Mensagem(kTag097, j.unidade_id, j.prof_id, QString()));
}
