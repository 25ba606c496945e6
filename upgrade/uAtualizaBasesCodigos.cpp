/*
 * Brings into the current base the rows of national code lists that it lacks, and reports codes in
 * use that no list holds. TabelasCodigosNacionais picks the lists from the catalogue, for the copy
 * and the report alike. CopiaCodigosNacionaisBaseAnterior opens anterior.gdb and owns the
 * transaction in which CopiaCodigosNacionais inserts the missing rows. IncluiVinculosConvertidos
 * adds up to three link codes to nprax058 when links use them, and CodigosNacionaisAusentes only
 * reads, returning its findings as text.
 */
#include "uAtualizaBasesCodigos.h"

#include "FbDatabase.h"
#include "uAtualizaBases.h"
#include "uAtualizaBasesConversoes.h"
#include "uDmMain.h"
#include "uLogErro.h"
#include "uSchema.h"
#include "uSchemaChaves.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QSet>

#include <algorithm>

namespace {

// The groups of columns of a list that each hold a code once: its primary
// key (its first column when it has none) and every group a key of the
// registry points to.
QList<QStringList> GruposCodigo(const schema::Tabela &t)
{
    QList<QStringList> grupos;
    const auto junta = [&grupos](QStringList colunas) {
        // Sorting makes the same columns named in another order count as one group, so a key that
        // points to the primary key adds nothing.
        colunas.sort();
        if (!colunas.isEmpty() && !grupos.contains(colunas))
            grupos << colunas;
    };
    QStringList pk = schema::SeparaColunas(t.chavePrimaria);
    if (pk.isEmpty() && !t.colunas.empty())
        pk << QString::fromLatin1(t.colunas.front().nome);
    junta(pk);
    for (const keys::ForeignKey &fk : keys::foreignKeys())
        if (QString::fromLatin1(fk.refTable).compare(QLatin1String(t.nome), Qt::CaseInsensitive) == 0)
            junta(keys::columnList(fk.refColumns));
    return grupos;
}

// An invalid value and a blank text both give the empty string, which the copy takes as a code
// that is absent.
QString Valor(const QVariant &v)
{
    return v.isValid() ? v.toString().trimmed() : QString();
}

// The columns the old base's table holds (upper case); empty when it has
// no such table.
QSet<QString> ColunasAntigas(db::Database &antiga, db::Transaction &tr, const char *tabela)
{
    db::Query q(&antiga, &tr);
    q.setSql(QStringLiteral("select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name = :tabela"));
    // Firebird stores unquoted names in upper case, so the name is raised to match; the trim in
    // the query removes the padding of the system columns.
    q.setText(QStringLiteral("tabela"), QString::fromLatin1(tabela).toUpper());
    QSet<QString> colunas;
    for (q.open(); !q.eof(); q.next())
        colunas.insert(q.asString(0).toUpper());
    q.close();
    return colunas;
}

} // namespace

// A list that no foreign key points to is left out, so it is neither copied nor checked.
QStringList TabelasCodigosNacionais()
{
    QStringList tabelas;
    for (const schema::Tabela &t : schema::Tabelas()) {
        const QString nome = QString::fromLatin1(t.nome);
        if (!nome.startsWith(QLatin1String("nprax")) || !schema::TabelaNaBase(t, schema::Base::Principal))
            continue;
        const auto aponta = [&nome](const keys::ForeignKey &fk) {
            return nome.compare(QLatin1String(fk.refTable), Qt::CaseInsensitive) == 0;
        };
        const auto fks = keys::foreignKeys();
        if (std::any_of(fks.begin(), fks.end(), aponta))
            tabelas << nome;
    }
    return tabelas;
}

// The caller starts and ends `tr`; this method only inserts through it, and a db::Error goes up to
// the caller. `copiadas` may be null and is set only once every list is done.
void CopiaCodigosNacionais(db::Database &antiga, db::Database &nova, db::Transaction &tr, int indice, int *copiadas)
{
    db::Transaction leitura(&antiga);
    leitura.start();
    int total = 0;
    for (const QString &nome : TabelasCodigosNacionais()) {
        const schema::Tabela *t = schema::BuscaTabela(nome);
        const QSet<QString> existentes = ColunasAntigas(antiga, leitura, t->nome);
        if (existentes.isEmpty())
            continue;
        // Table and column names come from the catalogue alone.
        QStringList colunas;
        // Only columns known to both bases are kept. Select, insert and parameters all follow this
        // one list, so position i means the same column in each of them.
        for (const schema::Coluna &c : schema::ColunasNaBase(*t, schema::Base::Principal))
            if (existentes.contains(QString::fromLatin1(c.nome).toUpper()))
                colunas << QString::fromLatin1(c.nome);
        const QList<QStringList> grupos = GruposCodigo(*t);
        // Without every code column on the old side a row cannot be compared with the new base,
        // and the indexOf lookups below would give -1, so the whole list is skipped.
        bool completa = true;
        for (const QStringList &g : grupos)
            for (const QString &c : g)
                completa = completa && colunas.contains(c);
        if (!completa)
            continue;

        // The codes the new base already holds, group by group.
        QList<QSet<QString>> codigos(grupos.size());
        {
            db::Query q(&nova, &tr);
            for (qsizetype g = 0; g < grupos.size(); ++g) {
                q.setSql(QStringLiteral("select %1 from %2").arg(grupos[g].join(QStringLiteral(", ")), nome));
                for (q.open(); !q.eof(); q.next()) {
                    QStringList valores;
                    for (int i = 0; i < q.fieldCount(); ++i)
                        valores << q.asString(i).trimmed();
                    // The values are trimmed and joined in the group's column order, just as the
                    // old rows' keys are built below; the tab keeps "1" and "23" apart from "12"
                    // and "3".
                    codigos[g].insert(valores.join(u'\t'));
                }
                q.close();
            }
        }

        QStringList parametros;
        // Three columns give ":p0, :p1, :p2", the names that setValue fills for each row.
        for (qsizetype i = 0; i < colunas.size(); ++i)
            parametros << QStringLiteral(":p%1").arg(i);
        db::Query ins(&nova, &tr);
        ins.setSql(QStringLiteral("insert into %1 (%2) values (%3)")
                       .arg(nome, colunas.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", "))));
        db::Query sel(&antiga, &leitura);
        sel.setSql(QStringLiteral("select %1 from %2").arg(colunas.join(QStringLiteral(", ")), nome));
        // Both positions stay -1 for the other lists, which switches off the link code handling
        // below.
        const qsizetype vinc = nome == QLatin1String("nprax058") ? colunas.indexOf(QStringLiteral("ind_vinc")) : -1;
        const qsizetype subvinc = vinc >= 0 ? colunas.indexOf(QStringLiteral("tp_subvinculo")) : -1;
        for (sel.open(); !sel.eof(); sel.next()) {
            QList<QVariant> valores;
            for (int i = 0; i < sel.fieldCount(); ++i) {
                const QVariant v = sel.value(i);
                // Only text is trimmed; other values keep their own type on the way to the insert.
                valores << (v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v);
            }
            if (vinc >= 0) {
                // The reload keeps a link code of six characters (the
                // others become codes of no old row); from before the
                // renaming of the sub-type, the old code is the links' new
                // one.
                const QString codigo = Valor(valores[vinc]);
                if (codigo.size() != 6)
                    continue;
                // The replacement comes before the keys are built, so the duplicate test sees the
                // new code and not the old one.
                if (indice <= kUltimoIndiceVinculoAntigo && codigo == QLatin1String(kVinculoAntigo)) {
                    valores[vinc] = QLatin1String(kVinculoRenomeado);
                    // The sub-type is the code from its fifth character on, as in "010000", which
                    // splits into 01, 00 and 00.
                    if (subvinc >= 0)
                        valores[subvinc] = QLatin1String(kVinculoRenomeado).sliced(4);
                }
            }
            // A row is loaded only when each group is filled in and new to the base; one blank
            // column or one known code in any group rejects it. The loop stops at the first
            // rejection, so `chaves` is complete only for a row that is loaded.
            QStringList chaves;
            bool carrega = true;
            for (qsizetype g = 0; g < grupos.size() && carrega; ++g) {
                QStringList partes;
                for (const QString &c : grupos[g]) {
                    const QString v = Valor(valores[colunas.indexOf(c)]);
                    carrega = carrega && !v.isEmpty();
                    partes << v;
                }
                chaves << partes.join(u'\t');
                carrega = carrega && !codigos[g].contains(chaves.last());
            }
            if (!carrega)
                continue;
            // The keys are recorded at once so that a later old row with the same code, such as
            // one equal only after trimming or renaming, is skipped too.
            for (qsizetype g = 0; g < grupos.size(); ++g)
                codigos[g].insert(chaves[g]);
            for (qsizetype i = 0; i < colunas.size(); ++i)
                ins.setValue(QStringLiteral("p%1").arg(i), valores[i]);
            ins.exec();
            ++total;
        }
        sel.close();
        // Pending events are handled between lists, while both transactions are still open.
        QCoreApplication::processEvents();
    }
    // This ends only the reading of the old base; the inserted rows still wait for the caller's
    // commit.
    leitura.commit();
    if (copiadas)
        *copiadas = total;
}

// Returns false, with a log entry, when the file is absent or the database reports an error. The
// single commit comes after the last list, so a failure midway leaves none of the copied rows.
bool CopiaCodigosNacionaisBaseAnterior()
{
    static const QString kTag = QStringLiteral("uAtualizaBases - CopiaCodigosNacionais - 001 - ");
    const QString arquivo = dmMain->RetornaPastaBD() + QStringLiteral("anterior.gdb");
    if (!QFileInfo::exists(arquivo)) {
        GravaLogErro(kTag + QStringLiteral("Base anterior não encontrada: ") + arquivo);
        return false;
    }
    db::Database antiga;
    db::Transaction tr(&dmMain->ibDbMain);
    try {
        antiga.setDatabaseName(arquivo);
        antiga.setUser(QString::fromLatin1(kContaBanco));
        antiga.setPassword(SenhaContaBanco());
        antiga.open();
        tr.start();
        CopiaCodigosNacionais(antiga, dmMain->ibDbMain, tr, IndiceVersaoBase);
        tr.commit();
        antiga.close();
    } catch (const db::Error &e) {
        GravaLogErro(kTag + e.message());
        // The failure may have come before `tr` was started, as when the old base does not open.
        // An error raised here is dropped, since the first one is already logged.
        try {
            tr.rollback();
            antiga.close();
        } catch (const db::Error &) {
        }
        return false;
    }
    return true;
}

// A code is added only when some link uses it and the list lacks it, so running this again inserts
// nothing more.
bool IncluiVinculosConvertidos()
{
    // The kind of link is the code's first two characters; type and
    // sub-type are unknown for all three.
    static const char *const kCodigos[] = {"000000", "010000", "020000"};
    return conversao::EmTransacao(QStringLiteral("uAtualizaBases - IncluiVinculosConvertidos - 001 - "), [] {
        for (const char *c : kCodigos) {
            const QString codigo = QLatin1String(c);
            const conversao::TParametros p{{QStringLiteral("ind_vinc"), codigo}};
            const bool usado = !conversao::Le(QStringLiteral("select first 1 1 from lprax021 where ind_vinc = "
                                                             ":ind_vinc"),
                                              p)
                                    .isEmpty();
            const bool listado = !conversao::Le(QStringLiteral("select 1 from nprax058 where ind_vinc = :ind_vinc"), p)
                                      .isEmpty();
            if (!usado || listado)
                continue;
            conversao::Executa(QStringLiteral("insert into nprax058 (cd_vinculacao, tp_vinculo, tp_subvinculo, "
                                              "ds_subvinculo, ind_vinc, st_habilitado, st_solicita_cnpj) values "
                                              "(:cd_vinculacao, :tp_vinculo, :tp_subvinculo, 'NAO IDENTIFICADO', "
                                              ":ind_vinc, 'N', 'N')"),
                               {{QStringLiteral("cd_vinculacao"), codigo.first(2)},
                                {QStringLiteral("tp_vinculo"), codigo.sliced(2, 2)},
                                {QStringLiteral("tp_subvinculo"), codigo.sliced(4, 2)},
                                {QStringLiteral("ind_vinc"), codigo}});
        }
    });
}

// Returns one line for each key with missing codes, separated by carriage returns, or an empty
// text when there are none. A db::Error is not caught here.
QString CodigosNacionaisAusentes()
{
    QSet<QString> listas;
    for (const QString &t : TabelasCodigosNacionais())
        listas.insert(t.toUpper());
    // A key whose table the base lacks (a list the old base never had)
    // holds no rows to check.
    QSet<QString> tabelas;
    db::Database &bd = dmMain->ibDbMain;
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(QStringLiteral("select trim(rdb$relation_name) from rdb$relations where rdb$system_flag = 0"));
    for (q.open(); !q.eof(); q.next())
        tabelas.insert(q.asString(0).toUpper());
    q.close();

    constexpr int kMostrados = 10;
    QStringList linhas;
    for (const keys::ForeignKey &fk : keys::foreignKeys()) {
        const QString lista = QString::fromLatin1(fk.refTable).toUpper();
        const QString tabela = QString::fromLatin1(fk.table).toUpper();
        // Both tables must exist, as the query below names the two of them and would fail on an
        // absent one.
        if (!listas.contains(lista) || !tabelas.contains(tabela) || !tabelas.contains(lista))
            continue;
        // Names from the catalogue alone; a row with a null column is
        // held to no key.
        const QStringList colunas = keys::columnList(fk.columns), referidas = keys::columnList(fk.refColumns);
        QStringList selecionadas, naoNulas, iguais;
        // The columns of a key and those it refers to are paired by position, so both lists need
        // the same length and order.
        for (qsizetype i = 0; i < colunas.size(); ++i) {
            selecionadas << QStringLiteral("c.") + colunas[i];
            naoNulas << QStringLiteral("c.%1 is not null").arg(colunas[i]);
            iguais << QStringLiteral("p.%1 = c.%2").arg(referidas[i], colunas[i]);
        }
        // One code more than is shown is asked for, eleven in all, only to learn whether there are
        // others. The first arg fills %1 and the second call fills %2 to %6.
        q.setSql(QStringLiteral("select first %1 distinct %2 from %3 c where %4 and not exists (select 1 from %5 p "
                                "where %6) order by %2")
                     .arg(kMostrados + 1)
                     .arg(selecionadas.join(QStringLiteral(", ")), tabela, naoNulas.join(QStringLiteral(" and ")), lista,
                          iguais.join(QStringLiteral(" and "))));
        QStringList codigos;
        for (q.open(); !q.eof(); q.next()) {
            QStringList partes;
            for (int i = 0; i < q.fieldCount(); ++i)
                partes << q.asString(i).trimmed();
            // A key of two columns holding 01 and 02 is shown as '01/02'.
            codigos << u'\'' + partes.join(QStringLiteral("/")) + u'\'';
        }
        q.close();
        if (codigos.isEmpty())
            continue;
        // Eleven codes found become ten and "..."; exactly ten are shown as they are.
        if (codigos.size() > kMostrados) {
            codigos.removeLast();
            codigos << QStringLiteral("...");
        }
        linhas << QString::fromUtf8("Tabela %1 sem os códigos %2 usados em %3 (%4)")
                      .arg(lista, codigos.join(QStringLiteral(", ")), tabela,
                           colunas.join(QStringLiteral(", ")).toUpper());
    }
    tr.commit();
    return linhas.join(u'\r');
}
