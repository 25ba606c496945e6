/*
 * Describes the haemotherapy sheet as tables of captions and field readers, and hands them to
 * Monta of the base form, which this class relies on for the layout. The readers take the
 * establishment as a parameter and hold no state, so one table serves every record. The class
 * itself adds only the title, the module number and the test for whether an establishment has the
 * service.
 */
#include "uRlHemo.h"

// Makes a function without captures that reads one field: CAMPO(nscoleta) returns
// e.Hemoterapia.nscoleta. The argument must be a member name of Hemoterapia, so a wrong name fails
// to compile.
#define CAMPO(f) [](const TEstabelecimento &e) { return e.Hemoterapia.f; }

TfrmRlHemo::TfrmRlHemo(QWidget *parent)
    : TfrmRlServicoTratamento(QStringLiteral("Módulo Ambulatorial - Dados Complementares de Unidade de Hemoterapia"), 1001190,
                         "uRlHemo", parent)
{
    setObjectName(QStringLiteral("frmRlHemo"));
    // The service counts as present when its record has a unidade_id.
    TemServico = [](const TEstabelecimento &e) { return !e.Hemoterapia.unidade_id.isEmpty(); };
    // The first text of a row is given only where a group begins and is empty on the rows that
    // follow: "Coleta" is followed by four such rows, down to "Aférese". Row order therefore
    // matters, and a new row belongs among those of its group.
    Monta(QStringLiteral("CARACTERIZAÇÃO DO SERVIÇO DE HEMOTERAPIA"),
          {{"Coleta", "Recepção/Cadastro", CAMPO(nsrecepcad)},
           {"", "Triagem Hematológica", CAMPO(nstriaghmt)},
           {"", "Triagem Clínica", CAMPO(nstriagcln)},
           {"", "Coleta", CAMPO(nscoleta)},
           {"", "Aférese", CAMPO(nsaferese)},
           {"Processamento", "Processamento", CAMPO(nsproces)},
           {"", "Pré-Estoque", CAMPO(nsprestoq)},
           {"", "Estoque", CAMPO(nsestoque)},
           {"", "Distribuição", CAMPO(nsdistrib)},
           {"Laboratório", "Sorologia", CAMPO(nsorologia)},
           {"", "ImunoHematologia", CAMPO(nsimunohem)},
           {"", "Pré-transfusionais", CAMPO(nspretranf)},
           {"", "Hemostasia", CAMPO(nshemosta)},
           {"", "Controle de Qualidade", CAMPO(nscontrolq)},
           {"", "Biologia Molecular", CAMPO(nsbiomolec)},
           {"", "Imunofenotipagem", CAMPO(nsimunofen)},
           {"Atendimento", "Transfusão", CAMPO(nstransfus)},
           {"", "Seguimento do doador", CAMPO(nssgdoador)},
           {"EQUIPAMENTOS/PROCEDIMENTOS ESPECIAIS - HEMOTERAPIA", "Cadeiras Reclináveis", CAMPO(qecadrecli)},
           {"", "Centrífugas Refrigeradas", CAMPO(qecentrefr)},
           {"", "Refrigerador p/ Guarda de Sangue", CAMPO(qerfguasng)},
           {"", "Congelador Rápido", CAMPO(qecongrapd)},
           {"", "Extrator Automático de Plasma", CAMPO(qeextaplsm)},
           {"", "Freezer - 18oC", CAMPO(qefreeze18)},
           {"", "Freezer - 30oC", CAMPO(qefreeze30)},
           {"", "Agitador de Plaquetas", CAMPO(qeagitplqt)},
           {"", "Seladoras", CAMPO(qeseladora)},
           {"", "Irradirador de Hemocomponentes", CAMPO(qeirradhem)},
           {"", "Aglutinoscópio", CAMPO(qeagltnosc)},
           {"", "Máquina de Aférese", CAMPO(qemaqafres)},
           {"", "Refrigerador p/Guarda de Reagentes", CAMPO(qerfgareag)},
           {"", "Refrigerador p/Guarda Amostras de Sangue", CAMPO(qerfgamsts)},
           {"", "Capela de Fluxo Laminar", CAMPO(qecapfllam)}},
          QStringLiteral("Serviços de Referência/Manutenção"),
          {{"Médico Hemoterapêuta Responsável", CAMPO(nomrhemot), CAMPO(cpfmrhemot)},
           {"Médico Hematologista Responsável", CAMPO(nomrhemat), CAMPO(cpfmrhemat)},
           {"Responsável Técnico/Sorologia", CAMPO(noretecso), CAMPO(cpfmrtecso)},
           {"Médico Capacitado Responsável", CAMPO(nomrcapac), CAMPO(cpfmrcapac)}},
          [](const TEstabelecimento &e) -> const QList<TSrvReferenciado> & { return e.SrvReferenciadosHemo; });
}
