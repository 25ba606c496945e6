// The script of the map page. The dialog writes before it the values of
// the establishment and the tile servers (Logradouro ... Longitude and
// servidores) and the function init, which sets them and calls inicia().
"use strict";
var map = null, geocoder = null, ponte = null;
var centroLatitude = "-15.78000", centroLongitude = "-47.93000";
var Logradouro = "", NoLogradouro = "", Bairro = "", NomeMun = "", Uf = "", Latitude = "", Longitude = "";
// The marker's position as "latitude,longitude"; empty until there is one.
var NovasCoordenadas = "";
var markerNaTela = null;
var ladrilhosCarregados = 0;
var paginaFeita = false, canalFeito = false;

function avisaPronto() {
  if (paginaFeita && canalFeito)
    ponte.pronto();
}

function mostraAviso(visivel) {
  var aviso = document.getElementById("aviso");
  var antes = aviso.style.display === "block";
  aviso.style.display = visivel ? "block" : "none";
  if (ponte && antes !== visivel)
    ponte.informaAviso(visivel);
}

function informaPosicao(latitude, longitude) {
  if (ponte)
    ponte.informaPosicao(String(latitude), String(longitude));
}

// The geocoder: the dialog asks the service and answers through the
// channel; requests made before the channel is open wait for it.
function Geocodificador() {
  var pendentes = [], esperando = [];
  this.getLatLng = function (endereco, retorno) {
    esperando.push(retorno);
    if (ponte)
      ponte.buscaEndereco(endereco);
    else
      pendentes.push(endereco);
  };
  this.conecta = function () {
    ponte.respostaEndereco.connect(function (achou, latitude, longitude) {
      var retorno = esperando.shift();
      if (retorno)
        retorno(achou, latitude, longitude);
    });
    while (pendentes.length)
      ponte.buscaEndereco(pendentes.shift());
  };
}

function camada(modelo, atribuicao) {
  var c = L.tileLayer(modelo, { maxZoom: 19, attribution: atribuicao });
  c.on("tileload", function () { ladrilhosCarregados++; mostraAviso(false); });
  c.on("tileerror", function () { if (ladrilhosCarregados === 0) mostraAviso(true); });
  return c;
}

// A draggable marker at the position (texts as given), the map close on it.
function mostraPosicao(latitude, longitude) {
  if (map) {
    var ponto = L.latLng(parseFloat(latitude), parseFloat(longitude));
    var marker = L.marker(ponto, { draggable: true, autoPan: true });
    marker.bindPopup("Clique e arraste para o endereço desejado.");
    marker.on("dragstart", function () { marker.closePopup(); });
    marker.on("dragend", function () {
      var p = marker.getLatLng();
      NovasCoordenadas = p.lat + "," + p.lng;
      informaPosicao(p.lat, p.lng);
    });
    if (markerNaTela)
      map.removeLayer(markerNaTela);
    marker.addTo(map);
    markerNaTela = marker;
    map.setView(ponto, 17);
  }
  NovasCoordenadas = latitude + "," + longitude;
}

// The address made of its parts, joined by single blanks.
function enderecoCompleto() {
  return [Logradouro, NoLogradouro, Bairro, NomeMun, Uf].filter(function (p) { return p !== ""; }).join(" ");
}

function buscaEndereco() {
  geocoder.getLatLng(enderecoCompleto(), function (achou, latitude, longitude) {
    // A position the user gave meanwhile stays.
    if (achou && NovasCoordenadas === "") {
      mostraPosicao(latitude, longitude);
      informaPosicao(latitude, longitude);
    }
  });
}

function inicia() {
  if (typeof L === "undefined") {
    mostraAviso(true);
  } else {
    map = L.map("map", { zoomSnap: 0.25 }).setView([parseFloat(centroLatitude), parseFloat(centroLongitude)], 2);
    var ruas = camada(servidores.mapas, servidores.atribuicaoMapas);
    var satelite = L.layerGroup([camada(servidores.satelite, servidores.atribuicaoSatelite),
                                 camada(servidores.nomes, "")]);
    var tipos = {};
    tipos["Mapa"] = ruas;
    tipos["Satélite"] = satelite;
    satelite.addTo(map);
    L.control.layers(tipos, null, { collapsed: false }).addTo(map);
  }
  geocoder = new Geocodificador();
  if (canalFeito)
    geocoder.conecta();
  if (Latitude !== "")
    mostraPosicao(Latitude, Longitude);
  else
    buscaEndereco();
  paginaFeita = true;
  avisaPronto();
}

function GUnload() {
  if (map)
    map.remove();
  map = null;
}

// The coordinates typed into the dialog: what a confirmation takes, and
// the marker there when they are a position.
function digitado(latitude, longitude, posicao) {
  if (posicao && map) {
    var ponto = L.latLng(parseFloat(latitude), parseFloat(longitude));
    if (map && markerNaTela) {
      markerNaTela.setLatLng(ponto);
      map.panTo(ponto);
    } else {
      mostraPosicao(latitude, longitude);
    }
  }
  NovasCoordenadas = latitude === "" && longitude === "" ? "" : latitude + "," + longitude;
}

function getCoord() {
  document.getElementById("result").value = NovasCoordenadas;
}

new QWebChannel(qt.webChannelTransport, function (canal) {
  ponte = canal.objects.ponte;
  canalFeito = true;
  if (geocoder)
    geocoder.conecta();
  avisaPronto();
});
