// The write data module, through which the registry is written. One
// instance (dmCadastros), created third by the program start, after the
// main and query data modules. Its writers come with the registry's write
// layer; the start needs only its creation.
#pragma once

class TDmCadastros {
public:
    TDmCadastros();
    ~TDmCadastros();
    TDmCadastros(const TDmCadastros &) = delete;
    TDmCadastros &operator=(const TDmCadastros &) = delete;
};

extern TDmCadastros *dmCadastros;
