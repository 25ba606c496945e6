// The frame of the three specialised-service sheets: the identification,
// the characterisation boxes, the referenced services one a line and the
// responsible persons ("Formalização").
#pragma once

#include "uRlFicha.h"

#include <vector>

class TfrmRlServicoTratamento : public TfrmRlModulo {
protected:
    // A box of the characterisation: its group heading (empty: the same
    // group as the previous box), its caption and its value.
    struct TCaixaServico {
        const char *grupo;
        const char *rotulo;
        std::function<QString(const TEstabelecimento &)> valor;
    };
    struct TResponsavel {
        const char *rotulo;
        std::function<QString(const TEstabelecimento &)> nome, cpf;
    };
    TfrmRlServicoTratamento(const QString &titulo, int modulo, const char *unidade, QWidget *parent);
    // Lays the sheet out; `referenciados` gives the establishment's list of
    // referenced services of this kind.
    void Monta(const QString &caracterizacao, const std::vector<TCaixaServico> &caixas, const QString &tituloReferencia,
               const std::vector<TResponsavel> &responsaveis,
               std::function<const QList<TSrvReferenciado> &(const TEstabelecimento &)> referenciados);
    // Whether the establishment has a row of the service; without one every
    // box stays empty.
    std::function<bool(const TEstabelecimento &)> TemServico;
};
