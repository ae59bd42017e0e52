#pragma once
// XMLNode: a shared handle to an element of an XML tree, with the small API the
// record readers and writers use. Texts are 8-bit Windows-1252 strings, byte for
// byte as in the files (which declare ISO-8859-1). Element and attribute names
// are matched without regard to case.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Every failure of XMLNode::openFileHelper / parseString is thrown as this.
class XMLError : public std::runtime_error {
public:
    explicit XMLError(const std::string& what) : std::runtime_error(what) {}
};

class XMLNode {
public:
    // The empty node: refers to nothing, has no children, no texts, no
    // attributes, and serialises to "".
    XMLNode();

    // Parses the file and answers its root element, which must be named
    // rootName (case-insensitive). Throws XMLError for a missing or unreadable
    // file, an empty or malformed document, or another root name. Prints nothing.
    static XMLNode openFileHelper(const std::string& path, const std::string& rootName);
    // The same for a document held in memory (the declaration is optional).
    static XMLNode parseString(const std::string& text, const std::string& rootName);

    // A new element with no parent (a tree of its own).
    static XMLNode createXMLTopNode(const std::string& name);
    static XMLNode emptyNode() { return XMLNode(); }

    bool isEmpty() const;
    std::string getName() const;
    // The path of the file the node's tree was read from (openFileHelper);
    // "" for a tree made or parsed in memory, and for the empty node.
    std::string file() const;

    // The element and its subtree as text, without the declaration. With
    // formatting: one element per line, children indented by one TAB per level,
    // "\n" line ends, text-only elements on one line, empty ones as <e/>; the
    // five characters & < > " ' escaped. "" for the empty node. Written
    // without recursion; past maxDepth() levels the indentation stops
    // growing, so the text grows with the tree, never with its depth squared.
    std::string createXMLString(bool format = true) const;

    // The declaration line every record file starts with (43 characters, no
    // line end).
    static const std::string& declaration();
    // Writes the declaration, a line end and the formatted element, with CR LF
    // line ends, through a temporary file in the same folder renamed over the
    // target, so a failed save leaves the old file whole. The path is a
    // Windows-1252 text. Answers whether the file was written. The empty node
    // gives the declaration line alone. With `keepOldAs`, an existing file is
    // kept under that name in the same step as the new one takes its place
    // (see os::scriviFile); a failed write renames nothing. A tree nested
    // deeper than maxDepth() is not written (it could not be read back).
    bool writeToFile(const std::string& path, const std::string& keepOldAs = std::string()) const;
    // The bytes writeToFile writes, into `content`; false (and nothing to
    // write) for a tree nested deeper than maxDepth(). A caller can so tell
    // whether a file already holds the element before it writes it.
    bool fileContent(std::string& content) const;

    // The deepest nesting of elements a file may have (the root is level 1).
    // A deeper document is refused by the parser as damaged: no real file of
    // the program comes near it, and the readers never have to walk a tree
    // of unbounded depth.
    static int maxDepth() { return 256; }

    // Children. Appending answers the new child. Where a name may be given
    // as a `const char*`, it is the same as the string of its bytes: a
    // record's field names are written so without a string made for each.
    XMLNode addChild(const std::string& name);
    XMLNode addChild(const char* name);
    // Appends a deep copy of another tree's element (or of this tree's).
    XMLNode addChildCopy(const XMLNode& element);
    int nChildNode() const;                          // all element children
    int nChildNode(const std::string& name) const;   // children with that name
    XMLNode getChildNode(int i = 0) const;           // i-th element child, or empty
    // The i-th child of that name. A walk over i = 0, 1, 2, ... costs the
    // length of the list: each step goes on from where the last one of that
    // parent and name stood (the tree remembers a few such walks at once, and
    // forgets them all whenever its elements change).
    XMLNode getChildNode(const std::string& name, int i = 0) const;
    // Every element child of that name, in order, found in one pass.
    std::vector<XMLNode> getChildNodes(const std::string& name) const;
    XMLNode getParentNode() const;
    // The next element after this one under the same parent with that name
    // (names matched as above), or the empty node. With getChildNode(name)
    // it walks a long list of children in one pass.
    XMLNode getNextSibling(const std::string& name) const;

    // Field children, the way the record readers and writers use them: an
    // element whose first child of a name holds one value as its text.
    // The first child of that name, appended when there is none.
    XMLNode getChildNodeOrAdd(const std::string& name);
    XMLNode getChildNodeOrAdd(const char* name);
    // The first child of that name (appended when missing) takes the text as
    // its first text piece. An empty text leaves the child with no text at
    // all, so it is written as <name/> and reads back as it was held.
    void updateChildText(const std::string& name, const std::string& text);
    void updateChildText(const char* name, const std::string& text);
    // True when the first child of that name has a non-empty first text,
    // which goes to `text`; otherwise `text` is left as it was.
    bool getChildText(const std::string& name, std::string& text) const;
    // Remove the first child of that name, or every one, if any.
    void deleteChildNode(const std::string& name);
    void deleteChildNode(const char* name);
    void deleteChildNodes(const std::string& name);

    // Texts: the text pieces directly inside the element.
    void addText(const std::string& text);
    int nText() const;
    std::string getText(int i = 0) const;            // "" when there is none
    void updateText(const std::string& text, int i = 0);  // replaces, or adds when missing
    void deleteText(int i = 0);

    // Attributes.
    void addAttribute(const std::string& name, const std::string& value);
    bool isAttributeSet(const std::string& name) const;
    std::string getAttribute(const std::string& name) const;  // "" when not set
    void updateAttribute(const std::string& name, const std::string& value);  // replaces or adds
    void deleteAttribute(const std::string& name);
    int nAttribute() const;
    std::string getAttributeName(int i) const;
    std::string getAttributeValue(int i) const;

    // Detaches the element from its parent; this handle becomes empty. Other
    // handles to the element stay valid and see it detached (no parent); its
    // memory is released with the tree.
    void deleteNodeContent();

    // Two handles to the same element.
    bool operator==(const XMLNode& other) const;
    bool operator!=(const XMLNode& other) const { return !(*this == other); }

    struct Albero;  // the tree a node lives in (implementation)

private:
    friend class FigliXML;
    XMLNode(std::shared_ptr<Albero> albero, void* nodo);
    // The work of the calls above, on a name of `lunghezza` bytes followed
    // by a '\0'.
    XMLNode aggiungiFiglio(const char* nome, std::size_t lunghezza);
    XMLNode primoFiglio(const char* nome, std::size_t lunghezza) const;
    XMLNode figlioOAggiunto(const char* nome, std::size_t lunghezza);
    void testoDelFiglio(const char* nome, std::size_t lunghezza, const std::string& text);
    std::shared_ptr<Albero> albero_;
    void* nodo_ = nullptr;  // the element inside the tree
};

// The field children of one element, read in one pass: a record of many
// fields asks here instead of walking the element once for every field.
// Answers as XMLNode does: names match without regard to case, and the first
// child of a name is the one that counts. The element must not change while
// it is read this way.
class FigliXML {
public:
    explicit FigliXML(const XMLNode& elemento);
    // A record reader makes one of these per record: the list of children
    // goes back to its thread on destruction, and the next one reuses it.
    ~FigliXML();
    FigliXML(const FigliXML&) = default;
    FigliXML& operator=(const FigliXML&) = default;

    // As XMLNode::getChildText.
    bool getChildText(const char* name, std::string& text) const;
    bool getChildText(const std::string& name, std::string& text) const;
    // As XMLNode::nChildNode(name) > 0.
    bool hasChild(const char* name) const;
    bool hasChild(const std::string& name) const;
    // As XMLNode::getChildNode(name) and getChildNodes(name).
    XMLNode getChildNode(const char* name) const;
    std::vector<XMLNode> getChildNodes(const char* name) const;
    // The element whose children these are.
    const XMLNode& getElement() const { return elemento; }

private:
    // Names held by the tree, which `elemento` keeps alive. Kept small: a
    // record's children fit in a block the allocator hands out quickly.
    struct Figlio {
        void* nodo;  // the child element
        const char* nome;
        std::size_t lunghezza;
        char iniziale;          // the first letter in lower case
        bool ripetuto = false;  // an earlier child has the same name
    };
    static bool stessoNomeDi(const Figlio& f, const char* name, std::size_t lunghezza);
    const Figlio* trova(const char* name) const;
    // The lists of children that readers of this thread gave back.
    static std::vector<std::vector<Figlio>>& riserva();

    XMLNode elemento;
    std::vector<Figlio> figli;  // in document order
    mutable std::size_t prossimo = 0;  // where the next lookup starts
};
