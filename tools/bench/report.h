#pragma once
// What the job documents of the measurements print with, in the started
// core object: the 100 KB company logo (tools/bench/logo_azienda.jpg) and
// the company's CE data; and the declarations signed as a company signs
// them (date, name, and the logo standing in for the signature image, 40
// points high).

class classTotale;

namespace banco {

void preparaLogoEDatiCE(classTotale* t);
void preparaFirma(classTotale* t);

}  // namespace banco
