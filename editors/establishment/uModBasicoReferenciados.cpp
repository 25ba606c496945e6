// The services the establishment refers to other providers, kept by the
// haemotherapy, chemotherapy/radiotherapy and dialysis modules in one table:
// each list stores its kind in the row.
#include "uModBasicoInstalacoes.h"

#include "uArvoreItens.h"
#include "uDmConsultas.h"
#include "uFuncoes.h"
#include "uModBasico.h"
#include "uModBasicoListas.h"
#include "uValidacao.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QStringList>
#include <QTreeView>

using namespace itens;

namespace {

// One list of referenced services: its tree, the kind stored in its rows
// and the controls of its entry.
struct TListaReferenciada {
    // A null tree is how an unknown code shows itself: IncluiSrvRef tests this pointer before it
    // touches the edits, which are null in that case too.
    QTreeView *arvore = nullptr;
    // This goes into every row the list includes and is part of the duplicate key, so a change to
    // a kind in the table below also changes which rows count as equal.
    QString indservcom;
    QLineEdit *servico = nullptr, *razao = nullptr, *municipio = nullptr, *nomeMunicipio = nullptr, *uf = nullptr,
              *cnpj = nullptr;
};

// The fields are filled by position, so each return must keep the order of the struct: tree, kind,
// service, name, municipality code, municipality name, state, document. The edits share one type,
// and a swapped pair would compile and write to the wrong column.
TListaReferenciada ListaReferenciada(TfrmModBasico &f, int codigo)
{
    switch (codigo) {
    case 1001200:
        return {f.vstSrvRefHemo,      QStringLiteral("3"),  f.edtDsSrvRefHemo,  f.edtNmRazaoSrvRefHemo,
                f.edtCdMunSrvRefHemo, f.edtNmMunSrvRefHemo, f.edtUfSrvRefHemo, f.edtCnpjSrvRefHemo};
    case 1001220:
        return {f.vstSrvRefQuimio,      QStringLiteral("2"),    f.edtDsSrvRefQuimio,  f.edtNmRazaoSrvRefQuimio,
                f.edtCdMunSrvRefQuimio, f.edtNmMunSrvRefQuimio, f.edtUfSrvRefQuimio, f.edtCnpjSrvRefQuimio};
    case 1001180:
        return {f.vstSrvRefDialise,      QStringLiteral("1"),     f.edtDsSrvRefDialise,  f.edtNmRazaoSrvRefDialise,
                f.edtCdMunSrvRefDialise, f.edtNmMunSrvRefDialise, f.edtUfSrvRefDialise, f.edtCnpjSrvRefDialise};
    default:
        return {};
    }
}

} // namespace

bool TfrmModBasico::AdicionaNoSrvRef(QTreeView *Arvore, const TSrvReferenciado &Registro, bool Altera)
{
    return AdicionaNo(Arvore, Registro, Altera);
}

// The key is service, kind and document together. One provider may therefore appear with several
// services, and one service with several providers, but the same pair cannot be repeated within a
// list.
bool TfrmModBasico::ItemUnicoSrvRef(QTreeView *Arvore, const TSrvReferenciado &Registro, bool Altera)
{
    return ItemUnico(Arvore, Registro, Altera, [](const TSrvReferenciado &r) {
        return QStringList{r.codservcom, r.indservcom, r.cnpj};
    });
}

bool TfrmModBasico::IncluiSrvRef(int Codigo, bool Altera)
{
    const TListaReferenciada l = ListaReferenciada(*this, Codigo);
    if (!l.arvore)
        return false;
    // The entry is tidied where the user sees it, whatever the checks say.
    l.cnpj->setText(SomenteNumeros(l.cnpj->text()));
    l.razao->setText(l.razao->text().trimmed());
    l.municipio->setText(l.municipio->text().trimmed());
    const QString cnpj = l.cnpj->text();

    QString falha;
    QString nomeMunicipio;
    // The chain stops at the first failure, so one message is shown at a time. An 11-digit number
    // gets only the CPF check and a 14-digit one only the CNPJ check.
    if (cnpj.isEmpty())
        falha = QStringLiteral("campo CNPJ/CPF não informado.");
    else if (cnpj.size() < 14 && !ValidaCPF(cnpj))
        falha = QStringLiteral("CPF inválido.");
    else if (cnpj.size() > 11 && !ValidaCNPJ(cnpj))
        falha = QStringLiteral("CNPJ inválido.");
    else if (l.razao->text().isEmpty())
        falha = QStringLiteral("Nome / Nome Empresarial não informado.");
    if (falha.isEmpty()) {
        // The name found here serves only to prove that the municipality code exists. Without the
        // query module it stays empty and the entry is refused as an invalid municipality.
        if (dmConsultas)
            dmConsultas->BuscaNomeMunicipio(l.municipio->text(), nomeMunicipio);
        if (nomeMunicipio.isEmpty())
            falha = QStringLiteral("Código de município inválido ou não informado.");
        else if (FCodServico.isEmpty())
            falha = QStringLiteral("Serviço não informado.");
    }
    if (!falha.isEmpty()) {
        Atencao(falha);
        return false;
    }

    TSrvReferenciado r;
    // The service code comes from the form's state and not from an edit; the edit holds only its
    // description. Both must be set together when a service is chosen.
    r.codservcom = FCodServico;
    r.indservcom = l.indservcom;
    r.cnpj = cnpj;
    r.r_social = l.razao->text();
    r.cod_mun = l.municipio->text();
    r.nome_mun = l.nomeMunicipio->text();
    r.DescricaoServico = l.servico->text();
    r.usuario = FUsuario;
    if (!ItemUnicoSrvRef(l.arvore, r, Altera)) {
        Atencao(QStringLiteral("Dados já cadastrados."));
        return false;
    }
    if (!AdicionaNoSrvRef(l.arvore, r, Altera))
        return false;
    MarcaListaAlterada(l.arvore);
    // The entry is emptied only after the node is in the tree, so a refused entry keeps what the
    // user typed.
    LimpaCamposItens();
    return true;
}

// The list is chosen by the tag of the button clicked, which must be one of the codes
// ListaReferenciada knows; with another tag nothing is included.
void TfrmModBasico::btnIncluiSrvRefHemoClick(QAbstractButton *Sender)
{
    InterrompeAlteracao();
    IncluiSrvRef(TagControle(Sender), false);
}

namespace {

// The Alterar click of one referenced list: the entry emptied, then filled
// from the item; the list's lookup code is its alter code.
void AlteraReferenciado(TfrmModBasico &f, int codigo, bool semPonto)
{
    const TListaReferenciada l = ListaReferenciada(f, codigo);
    // The check is made only while no alteration is under way. Once one is, AlteraItemLista alone
    // decides what the click does.
    if (semPonto && f.FCodigoAlteracao == 0) {
        // This list words its no-selection warning without a final period.
        int marcados = 0;
        UltimoNoMarcado(l.arvore, marcados);
        if (marcados == 0) {
            f.Atencao(QStringLiteral("Selecione o registro que deseja alterar"));
            return;
        }
    }
    // The first callback fills the entry from the row and the second stores it through
    // IncluiSrvRef, so an altered row passes the same checks as a new one.
    AlteraItemLista<TSrvReferenciado>(
        f, l.arvore, codigo,
        [&f, l](const TSrvReferenciado &r) {
            for (QLineEdit *e : {l.servico, l.razao, l.municipio, l.nomeMunicipio, l.uf, l.cnpj})
                e->clear();
            // IncluiSrvRef reads the service code from here, so it has to be restored with the
            // edits or the altered row would be stored under another service.
            f.FCodServico = r.codservcom;
            l.razao->setText(r.r_social);
            l.municipio->setText(r.cod_mun);
            l.nomeMunicipio->setText(r.nome_mun);
            l.servico->setText(r.DescricaoServico);
            l.cnpj->setText(r.cnpj);
        },
        [&f, codigo](bool altera) { f.IncluiSrvRef(codigo, altera); });
}

} // namespace

void TfrmModBasico::btnAlteraSrvRefHemoClick() { AlteraReferenciado(*this, 1001200, false); }
void TfrmModBasico::btnAlteraSrvRefQuiClick() { AlteraReferenciado(*this, 1001220, true); }
void TfrmModBasico::btnAlteraSrvRefDialiseClick() { AlteraReferenciado(*this, 1001180, false); }
void TfrmModBasico::btnExcluiSrvRefHemoClick() { ExcluiItensMarcados(vstSrvRefHemo); }
void TfrmModBasico::btnExcluiSrvRefQuiClick() { ExcluiItensMarcados(vstSrvRefQuimio); }
void TfrmModBasico::btnExcluiSrvRefDialiseClick() { ExcluiItensMarcados(vstSrvRefDialise); }
