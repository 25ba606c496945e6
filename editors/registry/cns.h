// The professional's health card (CNS) from the national services: the
// look-up by CPF in the patient registry and the correction through the CNS
// update service. Both calls block until the service answers, fails or runs
// out of its time; a failure is always a False result with the text the user
// is shown, and the out values are then left as they were.
#pragma once

#include <QString>
#include <QStringList>

// The pieces of `texto` between occurrences of `separador`, each trimmed.
QStringList SeparaTexto(const QString &texto, const QString &separador);

bool ObterCnsPorCpf(const QString &cpf, QString &cns, QString &nome, QString &erro);

// The update service's interface: one operation.
class AtualizaCnsService {
public:
    AtualizaCnsService(bool usaWsdl, const QString &endereco, const QString &nameSpace, int tempoLimiteMs);

    struct Retorno {
        bool operacaoOK = false;
        int codErro = 0;
        QString dscErro, dtSolicitacao;
        QString coProfissionalWux, noProfissional, coCns;
    };
    // False on a failure of the call or of its answer (reason in `erro`,
    // never an argument of the call).
    bool atualizarCns(const QString &login, const QString &senha, const QString &coMunicipioGestor,
                      const QString &coProfissionalWux, const QString &usuarioLocal, Retorno &retorno,
                      QString &erro) const;

private:
    bool FUsaWsdl;
    QString FEndereco, FNamespace;
    int FTempoLimiteMs;
};

inline constexpr char kCaminhoAtualizaCns[] = "/cartao/services/atualiza/cns";

AtualizaCnsService ObtemAtualizaCnsService(bool usaWsdl = false, const QString &endereco = QString());

bool AtualizaCnsWeb(const QString &profId, QString &cns, QString &nome, QString &erro);
