// Code lists and selection lists of the query module: the drop-down lists of
// the editors and the lists of the lookup dialog, each built by function
// code from the catalogue (uDmConsultasListasCatalogo.cpp); with the
// responsible-person title, the team-type lines and the country name.
#include "uDmConsultas.h"

#include "uDmConsultasAbertura.h"
#include "uDmConsultasListas.h"
#include "uDmMain.h"

#include <QMap>
#include <QRegularExpression>

namespace {

// The team types of the areas, and those of the selection lists.
const char *const kTiposEquipe = "'01','02','03','04','10','11','12','13','39','14','15','16','17','18','19','20',"
                                 "'21','22','23','24','25','26','27','28','29','30','31','32','33','34','35','36',"
                                 "'37','38','40','41','42','43','44','46','47'";
// A subset of kTiposEquipe, without 04, 10, 11, 22, 23, 36, 37, 38, 43, 44, 46 and 47. Both go
// into the SQL as text, quotes included, and a type added to one does not reach the other.
const char *const kTiposEquipeSelecao = "'01','02','03','12','13','39','14','15','16','17','18','19','20','21','24',"
                                        "'25','26','27','28','29','30','31','32','33','34','35','40','41','42'";

// The typed text inside a like pattern, its own "%" and "_" read as data.
QString Literal(const QString &valor)
{
    QString s = valor;
    // The backslash is doubled first; done last, it would also double the ones put before "%" and
    // "_". "50%_a" becomes "50\%\_a", which works only in a like that declares the backslash as
    // its escape.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('%'), QLatin1String("\\%"));
    s.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return s;
}

// The column names an expression of the catalogue is made of, each with and
// without its table alias.
QStringList Nomes(const char *expressao)
{
    static const QRegularExpression literal(QStringLiteral("'[^']*'"));
    static const QRegularExpression nome(QStringLiteral("\\b(?:([A-Za-z_][A-Za-z0-9_]*)\\.)?([A-Za-z_][A-Za-z0-9_]*)\\b"));
    // Words of the substring syntax, which are not columns. Another function or keyword used in a
    // catalogue expression would need adding here, or it would count as a column name.
    static const QStringList palavras = {QStringLiteral("substring"), QStringLiteral("from"), QStringLiteral("for")};
    QString texto = QString::fromLatin1(expressao);
    // Quoted texts go first so that words inside them are not taken for columns.
    texto.replace(literal, QStringLiteral(" "));
    QStringList nomes;
    auto it = nome.globalMatch(texto);
    while (it.hasNext()) {
        const auto m = it.next();
        if (palavras.contains(m.captured(2), Qt::CaseInsensitive))
            continue;
        // "substring(a.cod from 1 for 6)" gives "a.cod" and "cod". A name without an alias is
        // added twice, which does no harm to a search.
        nomes << m.captured(0) << m.captured(2);
    }
    return nomes;
}

// The position of the result column that the grid's order names (its alias,
// its column with or without the table alias, or its position); 0 when it
// names none, and the list keeps its own order.
int PosicaoOrdem(const listas::Lista &lista, const QString &ordem)
{
    const QString o = ordem.trimmed();
    // The first part names the result columns of the whole union, so it alone is searched. The
    // list must have at least one part.
    const auto &colunas = lista.partes.front().colunas;
    const int n = int(colunas.size());
    if (o.isEmpty())
        return 0;
    bool numero = false;
    const int posicao = o.toInt(&numero);
    // With three columns "2" gives 2, while "0" or "7" gives 0. A number is not tried as a name
    // afterwards.
    if (numero)
        return posicao >= 1 && posicao <= n ? posicao : 0;
    // Exact names are tried over all the columns before any expression is searched. If column 1 is
    // "a.nome" shown as "x" and column 2 has the alias "nome", the order "nome" gives 2; a single
    // pass would stop at 1.
    for (int i = 0; i < n; ++i) {
        const QString alias = QString::fromLatin1(colunas[i].alias);
        const QString nome = alias.isEmpty() ? QString::fromLatin1(colunas[i].expressao) : alias;
        if (nome.compare(o, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    for (int i = 0; i < n; ++i) {
        if (Nomes(colunas[i].expressao).contains(o, Qt::CaseInsensitive))
            return i + 1;
    }
    return 0;
}

} // namespace

// tpUnidId must be a full two-digit code, since contains looks for a piece of the string; empty is
// excluded because every string contains it. ListaSelecao tests the first letter of the title, so
// a new wording that no longer starts with "D" or "G" would change which conditions it applies.
void TdmConsultas::BuscaTituloResponsavel(const QString &tpUnidId, QString &titulo)
{
    if (!tpUnidId.isEmpty() && QStringLiteral("05_07_20_21_62").contains(tpUnidId))
        titulo = QString::fromUtf8("Diretor Clínico");
    else if (!tpUnidId.isEmpty() && QStringLiteral("22_68").contains(tpUnidId))
        titulo.clear();
    else
        titulo = QStringLiteral("Gerente / Administrador");
}

void TdmConsultas::RetornaFiltroTpEquipe(QString &filtro)
{
    filtro = QStringLiteral("   and tp_equipe in ( %1)").arg(QLatin1String(kTiposEquipe));
}

void TdmConsultas::RetornaFiltroTpEquipeSelecao(QString &filtro)
{
    // The column carries the alias a, so the statement that takes this line must give that alias
    // to the table with tp_equipe. ListaSelecao relies on the text starting with "and " once
    // trimmed.
    filtro = QStringLiteral("   and a.tp_equipe in ( %1)").arg(QLatin1String(kTiposEquipeSelecao));
}

void TdmConsultas::BuscaDescricaoPais(const QString &cdPais, QString &dsPais)
{
    dsPais.clear();
    // Names are remembered only while some TPaisesRetidos exists; outside that, each call reads
    // the table. While they are kept, a changed name is not seen.
    if (m_paisesRetidos > 0) {
        const auto retido = m_paises.constFind(cdPais);
        if (retido != m_paises.constEnd()) {
            dsPais = *retido;
            return;
        }
    }
    db::Query &q = qryConsultaMun;
    LeituraDoChamador leitura(q);
    consultas::Abre(q, QStringLiteral("select ds_pais from nprax036 where cd_pais = :cd_pais"), {{"cd_pais", cdPais}});
    dsPais = consultas::Coluna(q, "ds_pais");
    q.close();
    // An empty name is kept too, so a code without a description is not looked up again.
    if (m_paisesRetidos > 0)
        m_paises.insert(cdPais, dsPais);
}

TdmConsultas::TPaisesRetidos::TPaisesRetidos(TdmConsultas &consultas) : m_consultas(consultas)
{
    ++m_consultas.m_paisesRetidos;
}

TdmConsultas::TPaisesRetidos::~TPaisesRetidos()
{
    // A counter, not a flag, so holders can nest: with two of them it goes 1, 2, 1, 0, and only
    // the last one to go empties the map.
    if (--m_consultas.m_paisesRetidos == 0)
        m_consultas.m_paises.clear();
}

// codigos works both ways: on entry it holds the parent values of a dependent list, on return the
// codes found, paired by index with nomes. A list without parents ignores what comes in.
void TdmConsultas::CarregaCombo(int codigo, QStringList &codigos, QStringList &nomes)
{
    db::Query &q = qryConsulta1;
    q.close();
    q.setSql(QString());
    const listas::Combo *combo = listas::BuscaCombo(codigo);
    if (!combo)
        throw db::Error(QStringLiteral("CarregaCombo - %1 - nenhuma lista desse código").arg(codigo));
    // A dependent list is built only with exactly its parent values.
    if (combo->pais && codigos.size() != combo->pais)
        throw db::Error(QStringLiteral("CarregaCombo - %1 - a lista pede %2 valor(es) de origem, recebeu %3")
                            .arg(codigo)
                            .arg(combo->pais)
                            .arg(codigos.size()));
    QString sql = QStringLiteral("select %1, %2 from %3")
                      .arg(QLatin1String(combo->colunaCodigo), QLatin1String(combo->colunaNome),
                           QLatin1String(combo->tabela));
    // The test is for an empty string, not a null pointer, so the catalogue must give "" where
    // there is no condition or order.
    if (*combo->condicao)
        sql += QStringLiteral(" where ") + QLatin1String(combo->condicao);
    if (*combo->ordem)
        sql += QStringLiteral(" order by ") + QLatin1String(combo->ordem);
    LeituraDoChamador leitura(q);
    q.setSql(consultas::ComoTexto(sql, {"pai1", "pai2"}));
    // The first parent value goes to pai1 and the second to pai2. Only these two names are
    // declared above, so a list with a third parent would need its name there as well.
    for (int i = 0; i < combo->pais; ++i)
        q.setText(QStringLiteral("pai%1").arg(i + 1), codigos[i]);
    q.open();
    // Gathered apart because codigos supplies the parent values until the query is open, and so
    // that a failure while reading leaves the caller's lists as they were.
    QStringList novosCodigos, novosNomes;
    for (; !q.eof(); q.next()) {
        novosCodigos << q.asString(0);
        novosNomes << q.asString(1).trimmed().toUpper();
    }
    q.close();
    codigos = novosCodigos;
    nomes = novosNomes;
}

void TdmConsultas::FechaListaSelecao()
{
    // The query is closed before the read it belongs to is ended.
    if (db::Query *q = dtsInfo.query())
        q->close();
    // The list read in the read transaction alone; ending it gives nothing
    // up.
    m_main.ReiniciaConsulta(false);
}

// Gives back the module's own dtsInfo, which the next call reuses, so the caller must not delete
// it. It reads from qryConsulta1, which CarregaCombo and ExisteConsultaHistorico also close and
// refill: finish with the list before calling them. Null means the read could not be started.
QueryModel *TdmConsultas::ListaSelecao(int codigo, int modo, const QString &f0, const QString &f1,
                                       const QString &f2, const QString &f3, const QString &ordem)
{
    if (!m_main.ReiniciaConsulta(true))
        return nullptr;
    db::Query &q = qryConsulta1;
    dtsInfo.clear();
    q.close();
    q.setSql(QString());
    const listas::Lista *lista = listas::BuscaLista(codigo);
    // Unlike CarregaCombo, an unknown code does not throw: the caller gets the model over a query
    // with no statement.
    if (!lista) {
        dtsInfo.setQuery(&q);
        return &dtsInfo;
    }
    const QString filtros[4] = {f0, f1, f2, f3};
    QString competencia;
    m_main.RetornaCompetenciaHistorico(competencia);
    const bool historico = !competencia.isEmpty();

    // The conditions the mode and the filters add, each value a parameter.
    QStringList condicoes, juncoes;
    QMap<QString, QString> valores;
    for (const listas::Condicao &c : lista->condicoes) {
        // c.filtro must be 0 to 3, as it indexes the four filters directly.
        const QString &v = filtros[c.filtro];
        const bool doModo = c.modo == listas::kQualquerModo || c.modo == modo;
        QString titulo;
        bool aplica = false;
        // Only Dado and Sempre look at the mode; the other cases apply in any mode. Dado does not
        // trim, while Branco and NaoBranco do, so a filter of two spaces counts both as given and
        // as blank.
        switch (c.quando) {
        case listas::Quando::Dado:
            aplica = doModo && !v.isEmpty();
            break;
        case listas::Quando::Sempre:
            aplica = doModo;
            break;
        case listas::Quando::Valor:
            aplica = v == QLatin1String(c.valor);
            break;
        case listas::Quando::Branco:
            aplica = v.trimmed().isEmpty();
            break;
        case listas::Quando::NaoBranco:
            aplica = !v.trimmed().isEmpty();
            break;
        case listas::Quando::Historico:
            aplica = historico && !v.isEmpty();
            break;
        case listas::Quando::TituloD:
        case listas::Quando::TituloG:
            BuscaTituloResponsavel(v, titulo);
            aplica = titulo.startsWith(QLatin1Char(c.quando == listas::Quando::TituloD ? 'D' : 'G'));
            break;
        case listas::Quando::TiposEquipe: {
            QString linha;
            RetornaFiltroTpEquipeSelecao(linha);
            condicoes << linha.trimmed().mid(4); // without its leading "and "
            continue;
        }
        }
        if (!aplica)
            continue;
        // Joins are added once per applied condition and not compared, so two conditions that can
        // apply together must not bring the same join.
        if (*c.juncao)
            juncoes << QLatin1String(c.juncao);
        const QString coluna = QLatin1String(c.coluna);
        // Inside this loop valores holds only these parameters, so its size gives the next free
        // number: p1, p2 and so on. A Texto condition stores no value and uses no number.
        const QString p = QStringLiteral("p%1").arg(valores.size() + 1);
        switch (c.forma) {
        case listas::Forma::Igual:
            condicoes << QStringLiteral("%1 = :%2").arg(coluna, p);
            valores[p] = v;
            break;
        case listas::Forma::Contem:
            condicoes << QStringLiteral("%1 like :%2 escape '\\'").arg(coluna, p);
            valores[p] = QLatin1Char('%') + Literal(v) + QLatin1Char('%');
            break;
        case listas::Forma::ContemMaiusc:
            condicoes << QStringLiteral("upper(%1) like :%2 escape '\\'").arg(coluna, p);
            // Both sides are put in capitals so that case does not matter: "a_b" is searched as
            // "%A\_B%".
            valores[p] = (QLatin1Char('%') + Literal(v) + QLatin1Char('%')).toUpper();
            break;
        case listas::Forma::Comeca:
            // "starting with" has no wildcards, so the value goes in without Literal.
            condicoes << QStringLiteral("%1 starting with :%2").arg(coluna, p);
            valores[p] = v;
            break;
        case listas::Forma::Texto:
            condicoes << coluna;
            break;
        }
    }
    // For conditions the catalogue writes out in full, which can name :f0 to :f3 or :uf_gestor
    // themselves.
    for (int i = 0; i < 4; ++i)
        valores[QStringLiteral("f%1").arg(i)] = filtros[i];
    QString uf;
    RetornaUfGestor(uf);
    valores[QStringLiteral("uf_gestor")] = uf;

    QStringList partes;
    for (const listas::Parte &parte : lista->partes) {
        QStringList colunas;
        for (const listas::Coluna &c : parte.colunas)
            colunas << (*c.alias ? QStringLiteral("%1 %2").arg(QLatin1String(c.expressao), QLatin1String(c.alias))
                                 : QString::fromLatin1(c.expressao));
        QStringList onde;
        if (*parte.condicao)
            onde << QLatin1String(parte.condicao);
        // The same conditions go into every part, so their columns and aliases must exist in each
        // one.
        onde << condicoes;
        QString sql = QStringLiteral("select %1%2 from %3%4")
                          .arg(parte.distinto ? QStringLiteral("distinct ") : QString(),
                               colunas.join(QStringLiteral(", ")), QLatin1String(parte.tabelas),
                               juncoes.join(QString()));
        QString clausula;
        // The part's own history filter comes first; the strict rule is used only for a part
        // without one.
        if (historico && parte.modoHistorico)
            clausula = FiltroCompetenciaHistorico(parte.modoHistorico);
        else if (historico && lista->historicoEstrito) {
            // This list keeps only the versions that still hold after the
            // competence: those ending in it are left out.
            const QString c = QLatin1Char(':') + QLatin1String(ParametroCompetencia);
            // With competence 202403, a version from 202401 to 202403 is dropped and one from
            // 202401 to 202404 stays. Both a and b must be tables with these columns.
            clausula = QStringLiteral(" and a.cmpt_ini <= %1 and a.cmpt_fim > %1 and b.cmpt_ini <= %1 and b.cmpt_fim > %1")
                           .arg(c);
        }
        if (!clausula.isEmpty())
            onde << clausula.trimmed().mid(4); // without its leading "and "
        if (!onde.isEmpty())
            sql += QStringLiteral(" where ") + onde.join(QStringLiteral(" and "));
        partes << sql;
    }
    // A plain union also removes rows repeated between parts. The order goes once, after the last
    // part, because it applies to the joined result.
    QString sql = partes.join(QStringLiteral(" union "));
    const int posicao = PosicaoOrdem(*lista, ordem);
    sql += QStringLiteral(" order by ") + (posicao ? QString::number(posicao) : QString::fromLatin1(lista->ordem));

    QStringList nomes;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        nomes << it.key();
    QString texto = sql;
    // The byte array from toLatin1 is a temporary that lives until the end of this statement, long
    // enough for the call.
    for (const QString &n : nomes)
        texto = consultas::ComoTexto(texto, {n.toLatin1().constData()});
    q.setSql(texto);
    const QStringList usados = q.paramNames();
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        // valores always carries f0 to f3 and uf_gestor, though a list may name none of them, so
        // only the parameters found in the statement are set.
        if (usados.contains(it.key(), Qt::CaseInsensitive))
            q.setText(it.key(), it.value());
    }
    // Has to come before open, since the history clauses add a competence parameter that is not in
    // valores.
    AtribuiCompetenciaHistorico(q);
    q.open();
    dtsInfo.setQuery(&q);
    return &dtsInfo;
}
