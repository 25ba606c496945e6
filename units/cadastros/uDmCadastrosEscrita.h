// The shared body of the write module's table writers: a writer is a table
// of columns, each with the mark that says how the element's text becomes
// the stored value, and one tag. Only the module's own sources include it.
#pragma once

#include "uDmCadastros.h"
#include "uSchema.h"

#include <QStringList>

#include <initializer_list>
#include <vector>

// How a column's value is made from the element's text.
enum class Marca : unsigned char {
    Texto,       // the text unchanged (a date column takes it as dd/mm/yyyy, null when empty)
    Acentos,     // through RetiraAcentos, mode 0 (names and addresses)
    Inteiro,     // the whole number written in the text; 0 when empty or no number
    Data,        // null when empty, else the dd/mm/yyyy date; any other text fails the writer
    DataValida,  // the dd/mm/yyyy date when it is one, else null
    DataLida,    // the text read as a dd/mm/yyyy date; any other text fails the writer
    Competencia, // "MM/YYYY" stored as YYYYMM; an empty text stays empty
    Um,          // the constant "1"
    Zero,        // the constant 0
    Hoje,        // today's date
    Agora,       // now as the text "dd/mm/yyyy hh:nn:ss"
    Nulo,        // null
    EndCompl,    // "999" when blank after trimming, else the text
    NomeServico  // accents taken out, then upper-cased
};

template <class T> struct CampoEscrita {
    const char *coluna;
    Marca marca;
    QString T::*campo = nullptr; // none for the constants
};

// Insert one row into the table; with Atualiza, update the row whose
// unidade_id is the key given to the writer (the columns as in the insert).
template <class T> struct TabelaEscrita {
    const char *tabela;
    const char *tag;
    std::vector<CampoEscrita<T>> campos;
    bool atualiza = false;
};

struct TDmCadastros::Instrucao {
    db::Query consulta;
    const char *tabela = nullptr;
    const char *tag = nullptr;
    std::vector<QString> parametros;
    std::vector<Marca> marcas;
    std::vector<schema::Tipo> tipos;
    bool atualiza = false;
    bool pronta = false;
};

template <class T>
bool TDmCadastros::GravaTabela(const TabelaEscrita<T> &tabela, const T &elemento, const QString &chaveAnterior)
{
    Instrucao &ins = instrucao(&tabela);
    if (!ins.pronta) {
        ins.tabela = tabela.tabela;
        ins.tag = tabela.tag;
        ins.atualiza = tabela.atualiza;
        QStringList colunas;
        for (const CampoEscrita<T> &c : tabela.campos) {
            ins.parametros.push_back(QString::fromLatin1(c.coluna));
            ins.marcas.push_back(c.marca);
            colunas << QString::fromLatin1(c.coluna);
        }
        // The column types of the catalogue decide how a plain text reaches
        // a date column.
        const schema::Tabela *t = schema::BuscaTabela(QString::fromLatin1(tabela.tabela));
        for (const QString &nome : colunas) {
            schema::Tipo tipo = schema::Tipo::Texto;
            if (t)
                for (const schema::Coluna &c : t->colunas)
                    if (nome.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0)
                        tipo = c.tipo;
            ins.tipos.push_back(tipo);
        }
        QString sql;
        if (tabela.atualiza) {
            QStringList pares;
            for (const QString &c : colunas)
                pares << c + QStringLiteral(" = :") + c;
            sql = QStringLiteral("update %1 set %2 where unidade_id = :chave_anterior")
                      .arg(QLatin1String(tabela.tabela), pares.join(QStringLiteral(", ")));
        } else {
            sql = QStringLiteral("insert into %1 (%2) values (:%3)")
                      .arg(QLatin1String(tabela.tabela), colunas.join(QStringLiteral(", ")),
                           colunas.join(QStringLiteral(", :")));
        }
        ins.consulta.setSql(sql);
        ins.pronta = true;
    }
    QStringList textos;
    textos.reserve(int(tabela.campos.size()));
    for (const CampoEscrita<T> &c : tabela.campos)
        textos << (c.campo ? elemento.*(c.campo) : QString());
    return ExecutaEscrita(ins, textos, chaveAnterior);
}
