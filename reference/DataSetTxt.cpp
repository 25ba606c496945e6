#include "DataSetTxt.h"

#include "MemDataSet.h"

#include <QList>

void DefineCamposMapa(MemDataSet &mapa)
{
    mapa.DefineCampos({{QStringLiteral("CAMPO"), 31, {}}, {QStringLiteral("POSI"), 0, {}}, {QStringLiteral("TAM"), 0, {}}});
}

void TxtParaDataSet(const QStringList &linhas, QStringList *erros, MemDataSet &alvo, const MemDataSet &mapa)
{
    struct Corte {
        QString campo;
        int posicao;
        int tamanho;
    };
    // The map is read once: its rows stay the same for every line.
    QList<Corte> cortes;
    for (int r = 0; r < mapa.RecordCount(); ++r)
        cortes << Corte{mapa.Texto(r, QStringLiteral("CAMPO")).trimmed(),
                        mapa.Texto(r, QStringLiteral("POSI")).trimmed().toInt(),
                        mapa.Texto(r, QStringLiteral("TAM")).trimmed().toInt()};
    for (int l = 1; l < linhas.size(); ++l) {
        const QString &linha = linhas[l];
        alvo.Append();
        try {
            for (const Corte &c : cortes) {
                const qsizetype inicio = qMax(1, c.posicao) - 1;
                alvo.SetTexto(c.campo, c.tamanho > 0 ? linha.mid(inicio, c.tamanho) : QString());
            }
            alvo.Post();
        } catch (const EDataSetError &e) {
            if (erros)
                erros->append(QStringLiteral("Erro na linha %1 : %2").arg(l).arg(e.Mensagem()));
            alvo.Cancel();
        }
    }
}
