// The machine inventory: a description of the station (computer and user
// name, operating system, memory, disk, processor, printer, optical drive,
// network, internet access, MAC address and whether the database server
// runs here) that goes with every manager row written and every movement
// file exported. Every value is text; one that cannot be had stays empty.
#pragma once

#include <QString>
#include <QtGlobal>

// One station; each field is named after the lprax000 column that stores it.
struct TComputador {
    QString no_computador;
    QString no_sist_oper;
    QString nu_serv_pack;
    QString nu_memoria;
    QString nu_versao;
    QString nu_hd;
    QString in_cd;
    QString tp_cpu;
    QString tp_clock;
    QString in_impressora;
    QString tp_rede;
    QString in_internet;
    QString no_usu_comp;
    QString nu_mac;
    QString banco;
    QString nu_arq_atua_viaweb;   // kept by the manager-row writer
    QString statusmov;            // set by the manager-row writer
    QString data_atu;
};

// Reachability probe of the inventory: port 80 of a well-known internet
// host (an installation setting), one second at most, and the address
// mode that keeps the first two numbers of the address.
inline constexpr char kEnderecoTestePadrao[] = "8.8.8.8";
inline constexpr quint16 kPortaTeste = 80;
inline constexpr int kTempoLimiteTeste = 1000;
inline constexpr int kModoEnderecoTeste = 3;

// Fills the record with this station's inventory. Every field is cleared
// first; a value that cannot be had stays empty (banco stays "I") and the
// next one is collected. Never raises.
void ObtemDadosComputador(TComputador &computador);

// True when the station counts as connected: the connection to the address
// and port was made, or it was refused, interrupted at the time limit or
// timed out; False for every other failure (no network, no route, socket
// errors). With a mode from 1 to 4 the address is first rebuilt: the
// numbers before position `modo` stay, the later ones become random numbers
// from 1 to 254; any other mode uses the address unchanged.
bool TestaConexaoTcp(const QString &endereco, quint16 porta, int tempoLimite, int modo);

// "F" when the database server runs on this station, else "I".
QString EstadoServidorBanco();

// A text of digits with "." between groups of three counted from the right
// (1048576 gives 1.048.576); a blank text comes back unchanged.
QString FormataMilhar(const QString &numero);

// --- Helpers of the inventory ---

// The address the probe tries, rebuilt for the mode as TestaConexaoTcp says.
QString probeAddress(const QString &endereco, int modo);

// The probe's host from INSTALACAO.INI ([Rede] EnderecoTesteInternet),
// kEnderecoTestePadrao when the setting is absent.
QString probeHostSetting();
