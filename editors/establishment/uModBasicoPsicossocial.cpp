// The regional units of the psychosocial-care and residential-regime
// modules (the municipalities the establishment serves as a regional unit)
// the exit of the psychosocial partnership question and the clearing of the
// therapeutic-residence type. The blocks' own checks and emptying are with
// the pre-save validation.
#include "uModBasico.h"

#include "uArvoreItens.h"
#include "uComponentes.h"

#include <QLineEdit>

namespace {

// The include flow both pages share: the municipality given, not listed
// yet on the page; the node appended, the page's marks set and the three
// municipality edits emptied. True when included.
template <class T>
bool IncluiRegional(TfrmModBasico &form, QTreeView *arvore, std::initializer_list<QLineEdit *> edits,
                    const QString &duplicado, bool &blocoAlterado)
{
    QLineEdit *codigo = *edits.begin();
    if (TfrmModBasico::TextoEdit(codigo).trimmed().isEmpty()) {
        form.Atencao(QStringLiteral("Município não informado."));
        return false;
    }
    T r;
    r.co_municipio = codigo->text();
    r.usuario = form.FUsuario;
    r.Inalterado = false;
    if (!ItemUnico(arvore, r, false, [](const T &x) { return x.co_municipio; })) {
        form.Atencao(duplicado);
        return false;
    }
    if (!AdicionaNo(arvore, r, false))
        return false;
    form.MarcaListaAlterada(arvore);
    blocoAlterado = true;
    for (QLineEdit *e : edits)
        e->clear();
    return true;
}

} // namespace

bool TfrmModBasico::AdicionaNoUnidRegionalAtenPsico(const TUnidRegional_Aten_Psico &registro, bool Altera)
{
    return AdicionaNo(vstUnidRegional_Aten_Psico, registro, Altera);
}

bool TfrmModBasico::ItemUnicoUnidRegionalAtenPsico(const TUnidRegional_Aten_Psico &registro) const
{
    return ItemUnico(vstUnidRegional_Aten_Psico, registro, false,
                     [](const TUnidRegional_Aten_Psico &r) { return r.co_municipio; });
}

bool TfrmModBasico::IncluiUnidRegionalAtenPsico()
{
    return IncluiRegional<TUnidRegional_Aten_Psico>(
        *this, vstUnidRegional_Aten_Psico,
        {edtCodMun_UnidRegional_Aten_Psico, edtNmMun_UnidRegional_Aten_Psico, edtUF_UnidRegional_Aten_Psico},
        QStringLiteral("Unidade Regional já cadastrada nessa Atenção Psicossocial."), FAtencaoPsicossocialAlterada);
}

bool TfrmModBasico::AdicionaNoUnidRegionalRegimeResid(const TUnidRegional_RegimeResid &registro, bool Altera)
{
    return AdicionaNo(vstUnidRegional_RegimeResid, registro, Altera);
}

bool TfrmModBasico::ItemUnicoUnidRegionalRegimeResid(const TUnidRegional_RegimeResid &registro) const
{
    return ItemUnico(vstUnidRegional_RegimeResid, registro, false,
                     [](const TUnidRegional_RegimeResid &r) { return r.co_municipio; });
}

bool TfrmModBasico::IncluiUnidRegionalRegimeResid()
{
    return IncluiRegional<TUnidRegional_RegimeResid>(
        *this, vstUnidRegional_RegimeResid,
        {edtCodMun_UnidRegional_RegimeResid, edtNmMun_UnidRegional_RegimeResid, edtUF_UnidRegional_RegimeResid},
        QStringLiteral("Unidade Regional já cadastrada nessa Unidade de Regime Residencial."),
        FRegimeResidencialAlterado);
}

void TfrmModBasico::btnIncluiUnidRegional_Aten_PsicoClick()
{
    InterrompeAlteracao();
    IncluiUnidRegionalAtenPsico();
}

void TfrmModBasico::btnExcluiUnidRegional_Aten_PsicoClick()
{
    ExcluiItensMarcados(vstUnidRegional_Aten_Psico);
    MarcaListaAlterada(vstUnidRegional_Aten_Psico);
}

void TfrmModBasico::btnIncluiUnidRegional_RegimeResidClick()
{
    InterrompeAlteracao();
    IncluiUnidRegionalRegimeResid();
}

void TfrmModBasico::btnExcluiUnidRegional_RegimeResidClick()
{
    ExcluiItensMarcados(vstUnidRegional_RegimeResid);
    MarcaListaAlterada(vstUnidRegional_RegimeResid);
}

void TfrmModBasico::rdgSt_parceria_ong_Aten_PsicoExit()
{
    if (rdgSt_parceria_ong_Aten_Psico->ItemIndex() != 1)
        return;
    edtNu_CNPJ_Ong_Aten_Psico->clear();
    edtNome_Ong_Aten_Psico->clear();
}

void TfrmModBasico::btnLimpar_Tp_SrtClick()
{
    rdgTp_Srt->DefineItemIndex(-1);
}
