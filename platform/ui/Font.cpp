#include "platform/ui/Font.h"

#include "platform/os/Codifica.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/WidgetInterno.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <QEvent>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace ui {

namespace {

std::string minuscolo(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

const char* const kSostituto = "DejaVu Sans";

// The average character width of the faces DejaVu Sans stands in for, as
// a fraction of their em: both are about an eighth narrower than it.
double mediaFaccia(const std::string& nome) {
    if (nome == "tahoma")
        return 0.443;
    if (nome == "arial")
        return 0.441;
    return 0;
}

}  // namespace

FontMappato mappaFont(const FontLogico& logico,
                      const std::function<bool(const std::string&)>& installata) {
    FontMappato m;
    m.famiglia = codifica::daWindows1252(logico.faccia);
    std::string nome = minuscolo(logico.faccia);
    if ((nome == "tahoma" || nome == "arial" || nome.empty()) && !installata(m.famiglia)) {
        m.famiglia = kSostituto;
        m.mediaSostituita = mediaFaccia(nome);
    }
    m.pixel = logico.altezza == 0 ? 13 : std::abs(logico.altezza);
    if (logico.peso >= 700)
        m.spessore = Spessore::Grassetto;
    else if (logico.peso >= 600)
        m.spessore = Spessore::SemiGrassetto;
    else if (logico.peso > 400)
        m.spessore = Spessore::Medio;
    else
        m.spessore = Spessore::Normale;
    m.larghezzaMedia = std::max(0, logico.larghezza);
    return m;
}

struct Font::Dati {
    FontLogico logico;
    FontMappato mappato;
    QFont qt;
};

namespace {

bool famigliaInstallata(const std::string& famiglia) {
    return QFontDatabase::families().contains(QString::fromStdString(famiglia), Qt::CaseInsensitive);
}

// The classic average character width of a font as drawn: lowercase
// letters and the space, weighted by how often they occur in text.
double larghezzaMedia(const QFont& f) {
    static const char lettere[] = "abcdefghijklmnopqrstuvwxyz ";
    static const int frequenze[] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20, 56,
                                    56, 17, 4,  49, 56,  71, 31, 10, 18, 3,  18, 2, 166};
    QFontMetricsF m(f);
    double somma = 0;
    for (int i = 0; i < 27; ++i)
        somma += frequenze[i] * m.horizontalAdvance(QLatin1Char(lettere[i]));
    return somma / 1000;
}

// The widest stretch whose average width is not above the target. The
// face is drawn at whole pixel scales, so the average grows in steps and
// the stretch worked out by proportion may overshoot or fall short by a
// little: it is corrected a step at a time from there.
int stiramentoPer(QFont f, double media) {
    const double naturale = larghezzaMedia(f);
    if (naturale <= 0)
        return 100;
    int stiramento = std::clamp(static_cast<int>(100 * media / naturale), 50, 200);
    f.setStretch(stiramento);
    if (larghezzaMedia(f) > media) {
        while (stiramento > 50) {
            f.setStretch(--stiramento);
            if (larghezzaMedia(f) <= media)
                break;
        }
        return stiramento;
    }
    while (stiramento < 200) {
        f.setStretch(stiramento + 1);
        if (larghezzaMedia(f) > media)
            break;
        ++stiramento;
    }
    return stiramento;
}

QFont costruisci(const FontMappato& m) {
    QFont f(QString::fromStdString(m.famiglia));
    f.setPixelSize(std::max(1, m.pixel));
    switch (m.spessore) {
    case Spessore::Normale: f.setWeight(QFont::Normal); break;
    case Spessore::Medio: f.setWeight(QFont::Medium); break;
    case Spessore::SemiGrassetto: f.setWeight(QFont::DemiBold); break;
    case Spessore::Grassetto: f.setWeight(QFont::Bold); break;
    }
    // Reach the average character width asked (or the missing face's) by
    // stretching the face, so texts fit the fixed cells they were made for.
    const double media = m.larghezzaMedia > 0 ? m.larghezzaMedia : m.mediaSostituita * f.pixelSize();
    if (media > 0)
        f.setStretch(stiramentoPer(f, media));
    return f;
}

}  // namespace

Font::Font() = default;

Font::Font(const FontLogico& logico) {
    inizializza();
    auto d = std::make_shared<Dati>();
    d->logico = logico;
    d->mappato = mappaFont(logico, famigliaInstallata);
    d->qt = costruisci(d->mappato);
    d->qt.setItalic(logico.corsivo);
    d->qt.setUnderline(logico.sottolineato);
    dati_ = std::move(d);
}

Font::Font(const std::string& faccia, int altezza, int larghezza, int peso)
    : Font(FontLogico{faccia, altezza, larghezza, peso}) {}

const FontLogico& Font::logico() const {
    static const FontLogico vuoto;
    return dati_ ? dati_->logico : vuoto;
}

FontMappato Font::mappato() const { return dati_ ? dati_->mappato : FontMappato{}; }

Dimensione Font::misura(const std::string& testo) const {
    inizializza();
    QFontMetrics m(dati_ ? dati_->qt : QFont());
    QString t = QString::fromStdString(codifica::daWindows1252(testo));
    return {m.horizontalAdvance(t), m.height()};
}

Dimensione Font::misuraBlocco(const std::string& testo) const {
    inizializza();
    QFontMetrics m(dati_ ? dati_->qt : QFont());
    // Line by line, each as tall as the font's line: the block Windows
    // measures, with no leading between the lines.
    const QStringList righe = interno::qsRighe(testo).split(QLatin1Char('\n'));
    int larghezza = 0;
    for (const QString& riga : righe)
        larghezza = std::max(larghezza, m.horizontalAdvance(riga));
    return {larghezza, static_cast<int>(righe.size()) * m.height()};
}

int Font::altezzaRiga() const {
    inizializza();
    return QFontMetrics(dati_ ? dati_->qt : QFont()).height();
}

}  // namespace ui

namespace ui::interno {

QFont fontQt(const Font& font) {
    return font.dati() ? font.dati()->qt : QFont();
}

namespace {

int larghezzaDi(const QFont& base) { return base.stretch() > 0 ? base.stretch() : 100; }

}  // namespace

QFont fontPiuStretto(const QFont& base) {
    QFont f = base;
    f.setStretch(larghezzaDi(base) * 3 / 5);
    return f;
}

QFont fontCheEntra(const QFont& base, const std::function<bool(const QFont&)>& entra) {
    if (entra(base))
        return base;
    // Fitting grows with the stretch: the widest that fits, by halving.
    const int larga = larghezzaDi(base);
    QFont f = fontPiuStretto(base);
    int stretta = f.stretch();
    if (!entra(f))
        return f;
    int troppo = larga;
    while (troppo - stretta > 1) {
        const int mezzo = (troppo + stretta) / 2;
        f.setStretch(mezzo);
        if (entra(f))
            stretta = mezzo;
        else
            troppo = mezzo;
    }
    f.setStretch(stretta);
    return f;
}

bool testoEntra(const QString& testo, const QFont& font, const QSize& spazio) {
    const QFontMetrics m(font);
    const QRect blocco =
        m.boundingRect(QRect(0, 0, std::max(1, spazio.width()), 1 << 20), int(Qt::TextWordWrap), testo);
    if (blocco.width() > spazio.width())
        return false;
    if (blocco.height() < 2 * m.lineSpacing())
        return true;
    return blocco.height() - m.leading() <= spazio.height();
}

namespace {

const char* const kAdattatore = "ferrolan.adattatoreFont";

class AdattatoreFont : public QObject {
public:
    AdattatoreFont(QWidget* w, std::function<bool(const QFont&)> entra, std::function<void(const QFont&)> dopo)
        : QObject(w), w_(w), base_(w->font()), entra_(std::move(entra)), dopo_(std::move(dopo)) {}

    const QFont& base() const { return base_; }

    void applica() {
        const QFont f = fontCheEntra(base_, entra_);
        if (!(f == w_->font())) {
            adattando_ = true;
            w_->setFont(f);
            adattando_ = false;
        }
        if (dopo_)
            dopo_(base_);
    }

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize) {
            applica();
        } else if (e->type() == QEvent::FontChange && !adattando_) {
            base_ = w_->font();
            applica();
        }
        return false;
    }

private:
    QWidget* w_;
    QFont base_;
    std::function<bool(const QFont&)> entra_;
    std::function<void(const QFont&)> dopo_;
    bool adattando_ = false;
};

}  // namespace

void adattaFont(QWidget* w, std::function<bool(const QFont&)> entra, std::function<void(const QFont&)> dopo) {
    auto* a = new AdattatoreFont(w, std::move(entra), std::move(dopo));
    w->setProperty(kAdattatore, QVariant::fromValue<QObject*>(a));
    w->installEventFilter(a);
    a->applica();
}

namespace {

AdattatoreFont* adattatoreDi(const QWidget* w) {
    return static_cast<AdattatoreFont*>(w->property(kAdattatore).value<QObject*>());
}

}  // namespace

void riadattaFont(QWidget* w) {
    if (AdattatoreFont* a = adattatoreDi(w))
        a->applica();
}

QFont fontDato(const QWidget* w) {
    const AdattatoreFont* a = adattatoreDi(w);
    return a != nullptr ? a->base() : w->font();
}

}  // namespace ui::interno
