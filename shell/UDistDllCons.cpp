#include "UDistDllCons.h"

#include "Rozorove.h"
#include "uDlgPadrao.h"

#include <exception>

namespace {

const QString kReinicie = QStringLiteral("Por Favor Reinicie o VOLK");

// The copy a record call hands over: the parameter of each wrapper is
// already the wrapper's own copy (its texts and lists share the caller's
// data by reference count), and the export gets a copy of that. Whatever
// the library does with its copy, the counts fall back when the call
// returns and the caller's record is neither changed nor freed.
template <class Registro>
bool ChamaRegistro(const QString &mensagem, bool (*exportada)(Registro), const Registro &copia)
{
    return ChamadaProtegidaDll(mensagem, [&] { return exportada(copia); });
}

void ChamaJanela(const QString &mensagem, void (*exportada)())
{
    ChamadaProtegidaDll(mensagem, [&] {
        exportada();
        return true;
    });
}

} // namespace

bool ChamadaProtegidaDll(const QString &Mensagem, const std::function<bool()> &Chamada)
{
    try {
        return Chamada();
    } catch (const std::exception &) {
    } catch (...) {
    }
    MensagemSimples(Mensagem);
    return false;
}

bool ChamaRozoroveEstabIndiv(TEstabelecimento Estabelecimento)
{
    return ChamaRegistro(kReinicie, &RozoroveEstabIndivDll, Estabelecimento);
}

bool ChamaAdverteEstabIndiv(TEstabelecimento Estabelecimento)
{
    return ChamaRegistro(kReinicie, &AdverteEstabIndivDll, Estabelecimento);
}

bool ChamaRozoroveEquipe(TEquipe Equipe)
{
    return ChamaRegistro(QStringLiteral("Por Favor Reinicie o VOLK Equipe"), &RozoroveEquipeDll, Equipe);
}

bool ChamaRozoroveProfIndiv(TProfissional Profissional)
{
    return ChamaRegistro(QStringLiteral("Erro 3 Controle Interno"), &RozoroveProfIndivDll, Profissional);
}

bool ChamaAdverteProfIndiv(TProfissional Profissional)
{
    return ChamaRegistro(QStringLiteral("Erro 4 Controle Interno"), &AdverteProfIndivDll, Profissional);
}

void ChamaAbreFormConsist()
{
    ChamaJanela(QStringLiteral("Reinicie o Sistema VOLK "), &AbreFormConsist);
}

void ChamaAbreFormadvert()
{
    ChamaJanela(kReinicie, &AbreFormadvert);
}
