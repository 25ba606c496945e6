// The blank-sheet dialog: prints empty registration sheets (paper forms on
// which an establishment's data are written by hand before they are typed
// in), one chosen sheet or all of them, through the report system of the
// blank sheets with its own output-options, status and preview windows.
// Nothing is read from the databases: every sheet is drawn by code.
#pragma once

#include "uDlgPadrao.h"
#include "uSistemaBranco.h"

#include <QDateTime>

#include <initializer_list>
#include <memory>

class QRadioButton;
class QGroupBox;
class QButtonGroup;

class TfrmDlgFichaBranco : public TfrmDlgPadrao {
public:
    explicit TfrmDlgFichaBranco(QWidget *dono = nullptr);
    ~TfrmDlgFichaBranco() override;

    QGroupBox *RadioGroup1;
    QButtonGroup *RadioGroup1Botoes;
    int ItemIndex() const;
    void DefineItemIndex(int indice);
    static const QStringList &Opcoes();
    // The title each choice prints at its sheet's top (the last, "Todos",
    // prints every sheet under its own title).
    static const QStringList &TitulosFolhas();

    TRvSystem RvSystem1;
    TRvRenderPDF RvRenderPDF1;
    TRvRenderHTML RvRenderHTML1;

    // The header's second line: the maker's information-systems
    // coordination.
    QString CoordenacaoSistemas = QStringLiteral("Coordenação-Geral de Sistemas de Informação");
    // The date and time the header prints; every run takes the clock's,
    // unless this is set.
    QDateTime MomentoFixo;

    void suiBtnGravarClick();
    void RvSystem1Print();
    void RvSystem1PrintHeader();
    void RvSystem1PrintFooter();

    // The drawing helpers, in inches from the page's top left.
    void ImprimeTexto(const QString &texto, const QString &fonte, double x, double y, int tamanho, bool negrito,
                      bool italico, bool sublinhado);
    void ImprimeTituloCentralizado(const QString &texto, const QString &fonte, int tamanho, bool negrito);

    void ImprimeCabecalho();
    void ImprimeRodape();

    void ImprimeFolhaModBasico();
    void ImprimeFolhaModConjunto();
    void ImprimeFolhaModConjuntoCont();
    void ImprimeFolhaServEspecializados();
    void ImprimeFolhaServClassificacao();
    void ImprimeFolhaEquipamentos();
    void ImprimeFolhaEquipamentosRejeitos();
    void ImprimeFolhaProfissionais();
    void ImprimeFolhaDialise();
    void ImprimeFolhaQuimioRadio();
    void ImprimeFolhaQuimioRadioRef();
    void ImprimeFolhaHemoterapia();
    void ImprimeFolhaLeitos();
    void ImprimeFolhaMantenedora();
    void ImprimeFolhaProfNaoWux();
    void ImprimeTodasFolhas();

    // The styles the sheets use: "Times New Roman" 8 and "Small Fonts" 7.
    enum Estilo { TNR8, TNR8b, TNR8i, TNR8bi, TNR8bu, SF7, SF7i, SF7b, SF7bi };

private:
    rb::TEscritorBranco &Canvas() { return RvSystem1.BaseReport; }
    // A text in one of the sheets' styles.
    void Texto(const QString &texto, double x, double y, Estilo estilo);
    void Caixa(double x1, double y1, double x2, double y2) { Canvas().Retangulo(x1, y1, x2, y2); }
    // An answer box with its label `dx` inside its left edge and 0.1 inch
    // below its top.
    void Campo(double x1, double y1, double x2, double y2, const QString &rotulo, Estilo estilo, double dx = 0.05);
    // A full-width band with its numbered title.
    void Banda(double y1, double y2, const QString &titulo, double yTitulo);
    // The title and the first two bands every sheet begins with.
    void TopoComum(int folha);
    void ImprimeFolha(int indice);
    // Rows of answer boxes of the same height: label, x1, x2 each.
    struct TCampoLinha {
        const char *rotulo;
        double x1, x2;
    };
    void LinhaCampos(double y1, double y2, std::initializer_list<TCampoLinha> campos, Estilo estilo, double dx = 0.05);
    void ServicoReferenciado(const QString &legenda, double topo);
    void Responsavel(const QString &papel, double topo, double altura, double fimPrimeira);
    void GrupoEquipamentos(double y1, double y2, const QString &titulo, double primeiroT,
                           std::initializer_list<const char *> equipamentos);
    void GrupoLeitos(bool direita, double yCabecalho, const QString &grupo, std::initializer_list<const char *> leitos);
};
