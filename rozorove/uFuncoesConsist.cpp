#include "uFuncoesConsist.h"

QString CampoPorCodigoMensagem(const QString &codigo)
{
    // A code belongs to a group when it occurs in the group's code text; a
    // later group wins, though no four-digit code is in two.
    static const struct {
        const char *codigos;
        const char *campo;
    } grupos[] = {
        {"0215", "ENTRADA/DESLIGAMENTO"},
        {"0263", "DATA DE DESLIGAMENTO"},
        {"0210-0211", "IDENTIF/CARACTERIZAÇÃO"},
        {"0213", "MICROÁREA"},
        {"0214", "ATIVAÇÃO/DESATIVAÇÃO"},
        {"0207", "ESTAB/M.EQUIPAMENTO"},
        {"0277", "TIPO DE ESTAB."},
        {"0245-0233-0231-0232-0202-0201-0200-0250-0209-0182-0206-0197-0229-0264-0205-0199-0204",
         "COMPOSIÇÃO DE EQUIPE"},
        {"0183-0185", "MOD.CONJ/IDENTIFICAÇÃO"},
        {"0251", "C. HOR. DIFERENCIADA"},
        {"0248-0265-0256-0255-0246-0247-0253-0254-0216-0257-0261-0258-0262-0259-0260", "C. HOR. SEMANAL"},
    };
    QString campo;
    for (const auto &g : grupos) {
        if (QString::fromLatin1(g.codigos).contains(codigo))
            campo = QString::fromUtf8(g.campo);
    }
    return campo;
}
