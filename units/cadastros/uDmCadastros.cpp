// The write data module: its queries, the establishment-key list, the frame
// every writer runs in, the shared body of the table writers, the key of a
// new establishment and the coordinates update.
#include "uDmCadastros.h"

#include "uDmCadastrosEscrita.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uLogErro.h"
#include "uSeloRegistro.h"
#include "uValidacao.h"

#include <QDateTime>

TDmCadastros *dmCadastros = nullptr;

namespace {

// A text that should have been a dd/mm/yyyy date, refused as the date
// conversion of the station refuses it.
db::Error DataInvalida(const QString &texto)
{
    return db::Error(QStringLiteral("'%1' is not a valid date").arg(texto));
}

QDate LeData(const QString &texto)
{
    const QDate data = parseDate(texto);
    if (!data.isValid())
        throw DataInvalida(texto);
    return data;
}

} // namespace

TDmCadastros::TDmCadastros() : TDmCadastros(*dmMain) {}

TDmCadastros::TDmCadastros(TdmMain &main) : m_main(main)
{
    for (db::Query *q : {&qryUpdate1, &qryUpdate2}) {
        q->setDatabase(&main.ibDbMain);
        q->setTransaction(&main.ibtUpdates);
    }
    qryConsulta1.setDatabase(&main.ibDbMain);
    qryConsulta1.setTransaction(&main.ibtConsultas);
    DataModuleCreate();
}

TDmCadastros::~TDmCadastros()
{
    DataModuleDestroy();
    if (dmCadastros == this)
        dmCadastros = nullptr;
}

void TDmCadastros::DataModuleCreate()
{
    ListaUnidadeId = std::make_unique<QStringList>();
}

void TDmCadastros::DataModuleDestroy()
{
    ListaUnidadeId.reset();
}

// --- The frame of a writer ----------------------------------------------------

TDmCadastros::Gravacao::Gravacao(TdmMain &main, bool emTransacao) : m_main(main), m_propria(!emTransacao)
{
    if (emTransacao) {
        m_usuario = main.RetornaUsuario();
        return;
    }
    if (main.IniciaTransacao(m_usuario) && m_usuario.isEmpty()) {
        // Begun with nobody logged in: nothing is written, and the
        // transaction does not stay open.
        try {
            main.FinalizaTransacao(false);
        } catch (const db::Error &) {
            // Left to the next begin, which discards it.
        }
    }
}

bool TDmCadastros::Gravacao::encerra(bool ok, const QString &tag)
{
    if (!m_propria || m_usuario.isEmpty())
        return ok;
    try {
        m_main.FinalizaTransacao(ok);
    } catch (const db::Error &e) {
        GravaLogErro(tag + e.message());
        if (ok) {
            try {
                m_main.FinalizaTransacao(false);
            } catch (const db::Error &) {
            }
        }
        return false;
    }
    return ok;
}

// --- Statements -----------------------------------------------------------------

void TDmCadastros::ligaInstrucao(db::Query &q, db::Transaction &tr)
{
    // Re-binding to another transaction of the same connection keeps the
    // statement prepared.
    if (q.database() != &m_main.ibDbMain)
        q.setDatabase(&m_main.ibDbMain);
    if (q.transaction() != &tr)
        q.setTransaction(&tr);
}

TDmCadastros::Instrucao &TDmCadastros::instrucao(const void *chave)
{
    std::unique_ptr<Instrucao> &ins = m_instrucoes[chave];
    if (!ins)
        ins = std::make_unique<Instrucao>();
    ligaInstrucao(ins->consulta, m_main.ibtUpdates);
    return *ins;
}

db::Query &TDmCadastros::comando(const QString &sql)
{
    std::unique_ptr<db::Query> &q = m_comandos[sql];
    if (!q) {
        q = std::make_unique<db::Query>();
        q->setSql(sql);
    }
    ligaInstrucao(*q, m_main.ibtUpdates);
    return *q;
}

bool TDmCadastros::ExecutaEscrita(Instrucao &ins, const QStringList &textos, const QString &chaveAnterior)
{
    db::Query &q = ins.consulta;
    m_campoRecusado.clear();
    m_caractereRecusado.clear();
    try {
        for (size_t i = 0; i < ins.parametros.size(); ++i) {
            const QString &nome = ins.parametros[i];
            const QString &texto = textos.at(int(i));
            switch (ins.marcas[i]) {
            case Marca::Texto:
                if (ins.tipos[i] == schema::Tipo::Data || ins.tipos[i] == schema::Tipo::DataHora) {
                    // A date kept as text in the record reaches a date
                    // column as the dd/mm/yyyy date it shows.
                    if (DataVazia(texto))
                        q.setNull(nome);
                    else
                        q.setDate(nome, LeData(texto));
                } else {
                    q.setText(nome, texto);
                }
                break;
            case Marca::Acentos:
                q.setText(nome, RetiraAcentos(texto, 0));
                break;
            case Marca::Inteiro: {
                bool ok = false;
                const int n = texto.trimmed().toInt(&ok);
                q.setInt(nome, ok ? n : 0);
                break;
            }
            case Marca::Data:
                if (DataVazia(texto))
                    q.setNull(nome);
                else
                    q.setDate(nome, LeData(texto));
                break;
            case Marca::DataValida:
                if (DataValida(texto))
                    q.setDate(nome, parseDate(texto));
                else
                    q.setNull(nome);
                break;
            case Marca::DataLida:
                q.setDate(nome, LeData(texto));
                break;
            case Marca::Competencia:
                // "/" is how a reader shows an empty competence: stored empty.
                q.setText(nome, texto.trimmed() == QLatin1String("/") ? QStringLiteral("") : texto.mid(3, 4) + texto.left(2));
                break;
            case Marca::Um:
                q.setText(nome, QStringLiteral("1"));
                break;
            case Marca::Zero:
                q.setInt(nome, 0);
                break;
            case Marca::Hoje:
                q.setDate(nome, QDate::currentDate());
                break;
            case Marca::Agora:
                q.setText(nome, AgoraDDMMAAAAHHMMSS());
                break;
            case Marca::Nulo:
                q.setNull(nome);
                break;
            case Marca::EndCompl:
                q.setText(nome, texto.trimmed().isEmpty() ? QStringLiteral("999") : texto);
                break;
            case Marca::NomeServico:
                q.setText(nome, RetiraAcentos(texto, 0).toUpper());
                break;
            }
        }
        if (ins.atualiza)
            q.setText(QStringLiteral("chave_anterior"), chaveAnterior);
        q.exec();
    } catch (const db::TextError &e) {
        // Never stored altered: the parameter is the column it was for.
        m_campoRecusado = e.parameter();
        m_caractereRecusado = e.character();
        GravaLogErro(QString::fromLatin1(ins.tag) + e.message());
        return false;
    } catch (const db::Error &e) {
        GravaLogErro(QString::fromLatin1(ins.tag) + e.message());
        return false;
    }
    return true;
}

// --- Key of a new establishment ----------------------------------------------------

QString TDmCadastros::NovoUnidadeId()
{
    // Inside a write the look-ups see the keys written in it; otherwise they
    // read in the read transaction, begun for them when it is not active.
    db::Transaction &tr = m_main.ibtUpdates.active() ? m_main.ibtUpdates : m_main.ibtConsultas;
    const bool iniciada = !tr.active();
    QString chave;
    try {
        if (iniciada)
            tr.start();
        db::Query &gestor = comando(QStringLiteral("select sigla_est from PraxGest"));
        db::Query &total = comando(QStringLiteral("select count(*) as total from lprax004"));
        db::Query &existe = comando(QStringLiteral("select 1 from lprax004 where unidade_id = :unidade_id"));
        for (db::Query *q : {&gestor, &total, &existe})
            ligaInstrucao(*q, tr);

        gestor.open();
        const QString prefixo = (gestor.eof() ? QString() : gestor.asString(QStringLiteral("sigla_est")).trimmed())
                                + ChaveEstacao(QStringLiteral("C"));
        gestor.close();
        total.open();
        qint64 contador = total.asInt64(QStringLiteral("total"));
        total.close();
        for (;;) {
            ++contador;
            const QString numero = QString::number(contador);
            chave = prefixo + QString(qMax(0, 31 - int(prefixo.size() + numero.size())), QLatin1Char('0')) + numero;
            existe.setText(QStringLiteral("unidade_id"), chave);
            existe.open();
            const bool livre = existe.eof();
            existe.close();
            if (livre)
                break;
        }
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmCadastros - NovoUnidadeId - 001 - ") + e.message());
        chave.clear();
    }
    if (iniciada && tr.active())
        tr.rollback();
    return chave;
}

// --- Coordinates -----------------------------------------------------------------------

bool TDmCadastros::GravaDadosGeolocalizacao(const QString &unidade_id, const QString &nu_latitude,
                                            const QString &nu_longitude, const QString &dt_atu_geo,
                                            const QString &no_usuario_geo, QString *selo)
{
    const QString tag = QStringLiteral("uDmCadastros 1037 ");
    Gravacao gravacao(m_main, false);
    if (!gravacao.iniciada())
        return false;
    bool ok = true;
    const TChaveRegistro chave{{"unidade_id", unidade_id}};
    // The coordinates are columns of the row alone and are written whatever
    // else changed since the editor read the row: only whether its copy of
    // the row is still the stored one is asked, to renew the row's part of
    // the record's stamp (the satellite tables' part stays as loaded).
    // Nothing is refused here.
    bool segue = false;
    if (selo && !selo->isEmpty()) {
        try {
            segue = SeloArmazenado("lprax004", chave, true, true) == SeloSoRegistro(*selo);
        } catch (const db::Error &e) {
            GravaLogErro(tag + e.message());
        }
    }
    try {
        db::Query &q = comando(QStringLiteral(
            "update lprax004 set nu_latitude = :nu_latitude, nu_longitude = :nu_longitude, "
            "dt_atu_geo = :dt_atu_geo, no_usuario_geo = :no_usuario_geo where unidade_id = :unidade_id"));
        q.setText(QStringLiteral("nu_latitude"), nu_latitude);
        q.setText(QStringLiteral("nu_longitude"), nu_longitude);
        q.setText(QStringLiteral("dt_atu_geo"), dt_atu_geo);
        q.setText(QStringLiteral("no_usuario_geo"), no_usuario_geo);
        q.setText(QStringLiteral("unidade_id"), unidade_id);
        q.exec();
    } catch (const db::Error &e) {
        GravaLogErro(tag + e.message());
        ok = false;
    }
    if (ok && segue)
        GuardaSeloGravado("lprax004", chave, true);
    m_registroDesatualizado = false;
    ok = gravacao.encerra(ok, tag);
    if (ok && segue && !m_seloGravado.isEmpty())
        *selo = SeloJunta(m_seloGravado, SeloSoReescritas(*selo));
    return ok;
}

// --- The stamp of a stored row ---------------------------------------------------------

QString TDmCadastros::SeloArmazenado(const char *tabela, const TChaveRegistro &chave, bool bloqueia,
                                     bool soRegistro)
{
    QStringList onde;
    for (const auto &[coluna, valor] : chave)
        onde << QLatin1String(coluna) + QStringLiteral(" = :") + QLatin1String(coluna);
    db::Query &q = comando(QStringLiteral("select * from ") + QLatin1String(tabela) + QStringLiteral(" where ")
                           + onde.join(QStringLiteral(" and ")) + (bloqueia ? QStringLiteral(" with lock") : QString()));
    for (const auto &[coluna, valor] : chave)
        q.setText(QLatin1String(coluna), valor);
    q.open();
    const QString selo = q.eof() ? QString() : SeloRegistro(q, tabela);
    q.close();
    if (soRegistro)
        return selo;
    // The rows the save rewrites are read on its transaction, after the row
    // is locked: another station's save of the same record waits on that
    // lock, so none of them changes before this save ends.
    return SeloComReescritas(selo, tabela, chave, [this](const QString &sql) -> db::Query & { return comando(sql); });
}

bool TDmCadastros::AlteradoDepoisDeLido(bool confere, const char *tabela, const TChaveRegistro &chave,
                                        const QString &selo, bool soRegistro)
{
    m_registroDesatualizado = false;
    m_seloGravado.clear();
    if (!confere || selo.isEmpty())
        return false;
    // A record read by a loader that no save follows (a batch, a report)
    // carries the stamp of its row alone, and is compared on its row.
    if (SeloSoReescritas(selo).isEmpty())
        soRegistro = true;
    QString armazenado;
    try {
        armazenado = SeloArmazenado(tabela, chave, true, soRegistro);
    } catch (const db::Error &e) {
        // A row another station is writing now cannot be locked: the save
        // fails with it rather than write blind.
        GravaLogErro(QStringLiteral("uDmCadastros - AlteradoDepoisDeLido - 001 - ") + e.message());
        return true;
    }
    if (armazenado == selo)
        return false;
    m_registroDesatualizado = true;
    GravaLogErro(QStringLiteral("uDmCadastros - AlteradoDepoisDeLido - 002 - ") + QLatin1String(tabela)
                 + QStringLiteral(" ") + chave.value(0).second
                 + QStringLiteral(" alterado depois de carregado: gravação recusada"));
    return true;
}

void TDmCadastros::GuardaSeloGravado(const char *tabela, const TChaveRegistro &chave, bool soRegistro)
{
    try {
        m_seloGravado = SeloArmazenado(tabela, chave, false, soRegistro);
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmCadastros - GuardaSeloGravado - 001 - ") + e.message());
        m_seloGravado.clear();
    }
}
