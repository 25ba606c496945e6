#include "uReferenciasIniciais.h"

#include "FbDatabase.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace {

struct Linha {
    int numero = 0;
    QStringList campos;
};

// The data lines of a file, each split at its tabs into `colunas` fields
// checked against `formatos` (one pattern per field).
bool LeArquivo(const QString &arquivo, const QList<QRegularExpression> &formatos, QList<Linha> &linhas,
               QString &erro)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("%1: %2").arg(arquivo, f.errorString());
        return false;
    }
    const QStringList texto = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < texto.size(); ++i) {
        QString l = texto[i];
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        if (l.trimmed().isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        Linha linha{i + 1, l.split(QLatin1Char('\t'))};
        bool serve = linha.campos.size() == formatos.size();
        for (qsizetype c = 0; serve && c < formatos.size(); ++c)
            serve = formatos[c].match(linha.campos[c]).hasMatch();
        if (!serve) {
            erro = QStringLiteral("%1, linha %2: fora do formato (\"%3\")").arg(arquivo).arg(linha.numero).arg(l);
            return false;
        }
        linhas << linha;
    }
    return true;
}

QRegularExpression Formato(const char *padrao)
{
    return QRegularExpression(QLatin1Char('^') + QLatin1String(padrao) + QLatin1Char('$'));
}

// A name as the national files keep it: capitals without accents, its
// other characters (the apostrophe of "D'Oeste") as they are.
QString NomeNacional(const QString &nome)
{
    QString sem;
    for (const QChar c : nome.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            sem += c;
    return sem.toUpper();
}

bool TabelaVazia(db::Database &bd, db::Transaction &tr, const char *tabela)
{
    db::Query q(&bd, &tr);
    q.setSql(QStringLiteral("select first 1 1 from %1").arg(QLatin1String(tabela)));
    q.open();
    const bool vazia = q.eof();
    q.close();
    return vazia;
}

// Runs `grava` in one transaction of the database: committed when it ran
// through, rolled back on an error, whose text goes to `erro`.
template <class Grava>
bool NaTransacao(db::Database &bd, QString &erro, Grava &&grava)
{
    db::Transaction tr(&bd);
    try {
        tr.start();
        grava(tr);
        tr.commit();
    } catch (const db::Error &e) {
        erro = QStringLiteral("%1: %2").arg(bd.databaseName(), e.message());
        try {
            if (tr.active())
                tr.rollback();
        } catch (const db::Error &) {
        }
        return false;
    }
    return true;
}

// The national code lists that the establishment editor's required fields
// choose from: the file of each, its table and its two columns.
const struct {
    const char *arquivo, *tabela, *codigo, *descricao;
} kListasCodigos[] = {
    {"esferas.txt", "nprax006", "cod_esfadm", "descricao"},
    {"atividades_ensino.txt", "nprax007", "cod_ativid", "descricao"},
    {"naturezas_organizacao.txt", "nprax008", "cod_natorg", "descricao"},
    {"tipos_unidade.txt", "nprax010", "tp_unid_id", "descricao"},
};

} // namespace

bool CarregaReferenciasIniciais(db::Database &volk, db::Database &cep, const QString &pasta,
                                TContagemReferencias *contagem, QString *erro)
{
    TContagemReferencias contou;
    QString motivo;
    const auto falha = [&] {
        if (erro)
            *erro = motivo;
        if (contagem)
            *contagem = contou;
        return false;
    };
    const QDir dir(pasta);
    QList<Linha> estados, municipios, ceps;
    if (!LeArquivo(dir.filePath(QStringLiteral("estados.txt")), {Formato("\\d{2}"), Formato("[A-Z]{2}"), Formato(".+")},
                   estados, motivo)
        || !LeArquivo(dir.filePath(QStringLiteral("municipios.txt")),
                      {Formato("\\d{7}"), Formato("[A-Z]{2}"), Formato(".+")}, municipios, motivo)
        || !LeArquivo(dir.filePath(QStringLiteral("ceps.txt")), {Formato("\\d{8}"), Formato("[A-Z]{2}"), Formato("\\d{7}")},
                      ceps, motivo))
        return falha();
    QList<QList<Linha>> listas;
    for (const auto &l : kListasCodigos) {
        listas.append(QList<Linha>());
        if (!LeArquivo(dir.filePath(QLatin1String(l.arquivo)), {Formato("\\d{2}"), Formato("[A-Z0-9][A-Z0-9 (),./-]*")},
                       listas.last(), motivo))
            return falha();
    }

    // The registry's municipality code is the national one without its
    // check digit; each state has a row of its own, its code followed by
    // "0000".
    const bool registro = NaTransacao(volk, motivo, [&](db::Transaction &tr) {
        if (TabelaVazia(volk, tr, "nprax013")) {
            db::Query q(&volk, &tr);
            q.setSql(QStringLiteral("insert into nprax013 (uf, sigla, descricao) values (:uf, :sigla, :descricao)"));
            for (const Linha &l : std::as_const(estados)) {
                q.setText(QStringLiteral("uf"), l.campos[0]);
                q.setText(QStringLiteral("sigla"), l.campos[1]);
                q.setText(QStringLiteral("descricao"), NomeNacional(l.campos[2]));
                q.exec();
                ++contou.estados;
            }
        }
        if (TabelaVazia(volk, tr, "nprax005")) {
            db::Query q(&volk, &tr);
            q.setSql(QStringLiteral("insert into nprax005 (cod_mun, nome_mun, uf) values (:cod_mun, :nome_mun, :uf)"));
            const auto insere = [&](const QString &codigo, const QString &nome, const QString &uf) {
                q.setText(QStringLiteral("cod_mun"), codigo);
                q.setText(QStringLiteral("nome_mun"), NomeNacional(nome));
                q.setText(QStringLiteral("uf"), uf);
                q.exec();
                ++contou.municipios;
            };
            for (const Linha &l : std::as_const(estados))
                insere(l.campos[0] + QStringLiteral("0000"), l.campos[2], l.campos[1]);
            for (const Linha &l : std::as_const(municipios))
                insere(l.campos[0].left(6), l.campos[2], l.campos[1]);
        }
        for (qsizetype i = 0; i < listas.size(); ++i) {
            const auto &lista = kListasCodigos[i];
            if (!TabelaVazia(volk, tr, lista.tabela))
                continue;
            db::Query q(&volk, &tr);
            q.setSql(QStringLiteral("insert into %1 (%2, %3) values (:codigo, :descricao)")
                         .arg(QLatin1String(lista.tabela), QLatin1String(lista.codigo),
                              QLatin1String(lista.descricao)));
            for (const Linha &l : std::as_const(listas[i])) {
                q.setText(QStringLiteral("codigo"), l.campos[0]);
                q.setText(QStringLiteral("descricao"), l.campos[1]);
                q.exec();
                ++contou.codigos;
            }
        }
    });
    if (!registro) {
        contou = TContagemReferencias();
        return falha();
    }

    const bool postais = NaTransacao(cep, motivo, [&](db::Transaction &tr) {
        if (!TabelaVazia(cep, tr, "lprax001"))
            return;
        db::Query q(&cep, &tr);
        q.setSql(QStringLiteral("insert into lprax001 (cod_cep, uf, cod_mun) values (:cod_cep, :uf, :cod_mun)"));
        for (const Linha &l : std::as_const(ceps)) {
            q.setText(QStringLiteral("cod_cep"), l.campos[0]);
            q.setText(QStringLiteral("uf"), l.campos[1]);
            q.setText(QStringLiteral("cod_mun"), l.campos[2].left(6));
            q.exec();
            ++contou.ceps;
        }
    });
    if (!postais) {
        // The registry's rows stay: a second run fills the postal codes alone.
        contou.ceps = 0;
        return falha();
    }
    if (contagem)
        *contagem = contou;
    if (erro)
        erro->clear();
    return true;
}
