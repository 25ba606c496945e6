// The library's eight entry points. Each takes its record by value (its
// own references to the caller's texts and lists, dropped on return),
// runs its worker and lets no exception out.
#include "Rozorove.h"

#include "uRozoroveBase.h"
#include "uRozoroveExecuta.h"

namespace {

// Around every call: a request of the call to end the host reaches the
// host's message loop once the call has returned.
class TChamada {
public:
    TChamada() { IniciaChamada(); }
    ~TChamada() { EncerraChamada(); }
    TChamada(const TChamada &) = delete;
    TChamada &operator=(const TChamada &) = delete;
};

template <class Worker, class... Args>
bool Chama(Worker worker, Args... args)
{
    const TChamada chamada;
    try {
        return worker(std::move(args)...);
    } catch (...) {
        return false;
    }
}

} // namespace

extern "C" {

bool RozoroveEstabIndivDll(TEstabelecimento Estabelecimento)
{
    return Chama(ExecutaRozoroveEstabIndiv, Estabelecimento);
}

bool AdverteEstabIndivDll(TEstabelecimento Estabelecimento)
{
    return Chama(ExecutaAdverteEstabIndiv, Estabelecimento);
}

bool RozoroveEquipeDll(TEquipe Equipe)
{
    return Chama(ExecutaRozoroveEquipe, Equipe);
}

bool RozoroveProfIndivDll(TProfissional Profissional)
{
    return Chama(ExecutaRozoroveProfIndiv, Profissional);
}

bool AdverteProfIndivDll(TProfissional Profissional)
{
    return Chama(ExecutaAdverteProfIndiv, Profissional);
}

void AbreFormConsist()
{
    Chama([] {
        ExecutaAbreFormConsist();
        return true;
    });
}

void AbreFormadvert()
{
    Chama([] {
        ExecutaAbreFormadvert();
        return true;
    });
}

void VersaoDll(QString &Versao)
{
    Versao = QString::fromLatin1(kVersaoRozorove);
}

} // extern "C"
